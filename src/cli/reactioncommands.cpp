// kestrel-cli reactions: every REACTION string read back into the subfields
// of the reaction form, composed again by the form's rules, and each code
// looked up in its dictionary.
#include "cli/commands.h"
#include "cli/documentfiles.h"
#include "cli/options.h"
#include "cli/paths.h"

#include "exfor/base/text.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/reactions/codelists.h"
#include "exfor/reactions/reactionform.h"
#include "exfor/reactions/reactionparse.h"

namespace cli {

using namespace exfor;

namespace {

// The line the first page's "New Record" writes from the subfields.
std::string Compose(const ReactionSubfields& r, char pointer)
{
    // r is indexed from 1 to 9, and each subfield goes into the box of the same number.
    ReactionForm form;
    const RctBox boxes[] = { RctBox::SF1, RctBox::SF2, RctBox::SF3, RctBox::SF4, RctBox::SF5, RctBox::SF6, RctBox::SF7,
        RctBox::SF8, RctBox::SF9 };
    for (int n = 1; n <= 9; ++n)
        form.boxes[boxes[n - 1]] = r[n];
    // A blank pointer leaves the form's pointer unused; any other character becomes its
    // one-character text.
    if (pointer != ' ') {
        form.pointer.use = true;
        form.pointer.text = std::string(1, pointer);
    }
    // When the form offers no New Record the result is empty, and the report then shows "-".
    if (!form.buttons().NewRecord)
        return {};
    KeywordText text;
    form.NewRecord59(text);
    // Only the first line of the composed record is compared with the reaction.
    return text.Lines.front();
}

} // namespace

int Reactions(const Options& o, std::FILE* out, std::FILE* err)
{
    if (o.paths.empty()) {
        std::fprintf(err, "reactions: give EXFOR files or folders\n");
        return kBadInput;
    }
    // Without --dict, codes stays empty and no code is looked up.
    TDtMd store;
    DictionaryCodes codes;
    if (!o.db.empty()) {
        if (const Status opened = store.OpenStore(o.db); !opened.ok) {
            std::fprintf(err, "%s\n", opened.message.c_str());
            return kBadInput;
        }
        codes = ReadReactionCodes(store);
    }
    const FoundFiles found = ExpandPaths(o.paths);
    for (const std::string& e : found.errors)
        std::fprintf(err, "%s\n", e.c_str());

    // Each reaction lands in exactly one of unclosed, notSimple or simple; rebuilt counts the
    // simple ones that came back unchanged.
    long long total = 0, simple = 0, rebuilt = 0, notSimple = 0, unresolved = 0, unclosed = 0;
    int status = ForEachFile(found.files, err, [&](const std::string& path, MemoryDocument& doc, LineEnd) {
        for (const ReactionString& s : ReactionStrings(doc)) {
            ++total;
            // The pointer is put back in front so that the comparison with the composed line
            // covers it too: pointer '1' and text "(X)" give "1(X)".
            const std::string written = (s.pointer == ' ' ? std::string() : std::string(1, s.pointer)) + s.text;
            // A reaction whose parentheses never close runs on into the records
            // after it: an error, however the rest is listed.
            if (!s.balanced) {
                ++unclosed;
                std::fprintf(out, "%s:%d: %s\n  error: the parentheses do not close\n", path.c_str(), s.line,
                    written.size() > 80 ? (written.substr(0, 80) + "...").c_str() : written.c_str());
                continue;
            }
            ReactionSubfields r;
            const ReactionShape shape = ParseReaction(s.text, r);
            if (shape != ReactionShape::Simple) {
                ++notSimple;
                // With --mismatches, reactions that are not simple are counted but not listed.
                if (!o.mismatches)
                    std::fprintf(out, "%s:%d: %s\n  not simple: %s\n", path.c_str(), s.line, written.c_str(), ShapeName(shape));
                continue;
            }
            ++simple;
            const std::string composed = Compose(r, s.pointer);
            const bool same = composed == written;
            // same adds 1 or 0, so rebuilt never exceeds simple.
            rebuilt += same;
            std::string lookups, missing;
            if (!o.db.empty()) {
                for (const CodeFinding& f : CheckReactionCodes(r, codes)) {
                    // lookups lists every code with its outcome, and missing lists only the
                    // unresolved ones; --mismatches prints the second.
                    lookups += " " + f.subfield + " " + f.code + (f.resolved ? " ok;" : " -- " + f.reason + ";");
                    if (!f.resolved) {
                        ++unresolved;
                        missing += " " + f.subfield + " " + f.code + " -- " + f.reason + ";";
                    }
                }
            }
            // With --mismatches, only reactions that differ or have an unresolved code are listed.
            if (o.mismatches && same && missing.empty())
                continue;
            std::string fields;
            for (int n = 1; n <= 9; ++n)
                fields += " SF" + std::to_string(n) + "=" + r[n];
            std::fprintf(out, "%s:%d: %s\n  subfields:%s\n  composed: %s (%s)\n", path.c_str(), s.line, written.c_str(), fields.c_str(),
                composed.empty() ? "-" : composed.c_str(),
                same ? "rebuilt" : composed.empty() ? "the form cannot compose it: SF1, SF2, SF3 and SF6 are needed" : "differs");
            if (!o.db.empty())
                std::fprintf(out, "  codes:%s\n", (o.mismatches ? missing : lookups).c_str());
        }
        return true;
    });
    // A folder that could not be read makes the run bad input even when every file found was read.
    if (!found.errors.empty())
        status = kBadInput;
    std::fprintf(out, "reactions: %lld, simple: %lld, rebuilt: %lld, not simple: %lld, unresolved codes: %lld, not closed: %lld\n",
        total, simple, rebuilt, notSimple, unresolved, unclosed);
    // kProblems replaces only kOk: any reaction not rebuilt, any unresolved code or any unclosed
    // string marks the run.
    if (status == kOk && (rebuilt != simple || unresolved > 0 || unclosed > 0))
        status = kProblems;
    return status;
}

} // namespace cli
