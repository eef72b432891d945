/*
 * Turns the text of a dictionary transmission into a fresh SQLite database and, separately, adds
 * reaction strings to an existing one. DictionaryBuilder's State owns the split lines, a staged
 * output file, the database, a Writer that caches one prepared INSERT per dictionary, and a
 * Parser. The Parser passes each line to a TransmissionStructure checker and then builds one
 * record at a time. A record is written when the next code line or ENDDICTION arrives. finish()
 * then stores the TRANS number and date, commits the single transaction and commits the staged
 * file so it replaces outPath; any failure stops further steps, and the report's status names the
 * line or the output.
 */
#include "exfor/dictionaries/dictionarybuild.h"

#include "exfor/base/text.h"
#include "exfor/base/textfile.h"
#include "exfor/core/records.h"
#include "exfor/dictionaries/dictionaryschema.h"
#include "exfor/dictionaries/sqlitedb.h"
#include "exfor/dictionaries/transcodes.h"
#include "exfor/core/reactionstring.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace exfor {

namespace {

using Values = std::map<std::string, std::string>;

// Columns are 1-based and inclusive: from 12 to 66 takes 55 characters from index 11.
// Parenthesised text loses a leading '(' and then a trailing ')' only if the first was there, so
// "( ABC)" becomes "ABC".
std::string FieldText(std::string_view line, const FieldMap& f)
{
    std::string_view t = Trim(SubstrSafe(line, static_cast<std::size_t>(f.from - 1), static_cast<std::size_t>(f.to - f.from + 1)));
    if (f.kind == FieldMap::Parenthesised && !t.empty() && t.front() == '(') {
        t.remove_prefix(1);
        if (!t.empty() && t.back() == ')')
            t.remove_suffix(1);
        t = Trim(t);
    }
    return std::string(t);
}

class Writer {
public:
    explicit Writer(SqliteDb& db) : db_(db) {}

    Status write(const DictionaryDef& def, const Values& v)
    {
        // The reference into the map lets make_unique fill the slot, so each dictionary number
        // prepares its INSERT once and reuses it afterwards.
        auto& st = statements_[def.number];
        if (!st) {
            // For dictionary 8, with six columns, this gives "INSERT INTO Dictionary008 VALUES (?,
            // ?, ?, ?, ?, ?)"; placeholders follow def.columns, the order SchemaSql created the
            // table in.
            std::string sql = "INSERT INTO " + DictionaryTableName(def.number) + " VALUES (";
            for (std::size_t i = 0; i < def.columns.size(); ++i)
                sql += i ? ", ?" : "?";
            sql += ")";
            st = std::make_unique<SqliteStatement>(db_, sql);
            if (!st->ok())
                return Status::Fail(st->error());
        }
        st->reset();
        for (std::size_t i = 0; i < def.columns.size(); ++i) {
            const ColumnDef& c = def.columns[i];
            const int index = static_cast<int>(i) + 1;
            const auto it = v.find(c.name);
            // An absent value, or a blank one in a numeric column, is stored as NULL; a text
            // column keeps an empty string.
            if (it == v.end() || (c.type != ColumnType::Text && Trim(it->second).empty())) {
                st->bindNull(index);
                continue;
            }
            long long n = 0;
            double x = 0;
            if (c.type == ColumnType::Integer && ParseInt(it->second, n))
                st->bind(index, n);
            else if (c.type == ColumnType::Real && ParseReal(it->second, x))
                st->bind(index, x);
            else if (c.type == ColumnType::Text)
                st->bind(index, it->second);
            else
                st->bindNull(index); // not a number: no value
        }
        st->step();
        // Failure is read from error() rather than from the result of step().
        if (!st->error().empty())
            return Status::Fail(st->error());
        return {};
    }

private:
    SqliteDb& db_;
    std::map<int, std::unique_ptr<SqliteStatement>> statements_;
};

// Carries state from line to line: def is the dictionary of the open block, record the code not
// yet written, fieldsOnNextLine marks a long quantity code awaiting its field line, and ordinal
// numbers the records of the block.
struct Parser {
    Parser(DictionaryBuildReport& r, Writer& w) : report(r), writer(w) {}
    DictionaryBuildReport& report;
    Writer& writer;
    TransmissionStructure structure; // the file's own structure and counts
    const DictionaryDef* def = nullptr;
    std::string date;
    std::optional<Values> record;
    bool fieldsOnNextLine = false;
    int ordinal = 0;

    bool fail(int line, const std::string& what)
    {
        report.status = Status::Fail("line " + std::to_string(line) + ": " + what);
        return false;
    }

    // Because a record is written only when the next code or ENDDICTION arrives, the last one of a
    // block is written by the ENDDICTION call; report.codes rises only after a write succeeds.
    bool flush(int line)
    {
        if (!record || !def)
            return true;
        if (const Status written = writer.write(*def, *record); !written.ok) {
            report.outputFault = true;
            report.status = Status::Fail(written.message + " (writing the code of line " + std::to_string(line) + ")");
            return false;
        }
        ++report.codes[def->number];
        record.reset();
        return true;
    }

    void fillFields(std::string_view line)
    {
        for (const FieldMap& f : def->fields)
            (*record)[f.column] = FieldText(line, f);
    }

    bool feed(int i, std::string_view line)
    {
        const std::string_view key = RecordKeywordOf(line);
        // Checked before structure.feed so an unusable number gets its own message; the 99999
        // bound keeps the later cast to int in range.
        if (key == "DICTION" && !def) {
            // The layout first: the number is read whatever else the record lacks.
            const long long n = IntField(line, 12, 23);
            if (n < 0)
                return fail(i, "DICTION record without a dictionary number");
            if (n > 99999 || !FindDictionary(static_cast<int>(n)))
                return fail(i, "dictionary " + std::to_string(n) + " has no known layout");
        }
        if (key == "ENDDICTION" && def && fieldsOnNextLine)
            return fail(i, "a long code is not followed by its fields");
        // Read before structure.feed, which may change the block state for this very line.
        const bool inside = structure.insideBlock();
        if (!structure.feed(i, line)) {
            report.status = structure.status();
            return false;
        }
        if (key == "DICTION") {
            def = FindDictionary(static_cast<int>(IntField(line, 12, 23)));
            date = std::string(Field(line, 23, 34));
            // Restarting ordinal makes the IDs of each block count from 1.
            ordinal = 0;
            return true;
        }
        if (key == "ENDDICTION") {
            const bool ok = flush(i);
            def = nullptr;
            return ok;
        }
        // Outside a block only TRANS carries data, and it goes into the report rather than the
        // database tables.
        if (!inside) {
            if (key == "TRANS") {
                report.transmission = std::string(Field(line, 12, 23));
                report.date = std::string(Field(line, 23, 34));
            }
            return true; // TRANS, ENDTRANS, blank lines between blocks
        }
        // Codes start in column 1, except the right-justified numbers of the
        // nuclide and dictionary lists; notes and continuations start further on.
        const bool rightJustified = def->number == 227 || def->number == 950;
        std::string_view code = Trim(SubstrSafe(line, static_cast<std::size_t>(def->codeFrom - 1),
            static_cast<std::size_t>(def->codeTo - def->codeFrom + 1)));
        if (!rightJustified && (line.empty() || line[0] == ' '))
            code = {};
        // While fieldsOnNextLine is set, even a line with something in the code columns is taken
        // as the field line of the pending code.
        if (!code.empty() && !fieldsOnNextLine) {
            if (!flush(i))
                return false;
            // Column 80 is index 79; a line shorter than 80 counts as a blank flag, which
            // StatusOfFlag maps to TRA.
            const char flag = line.size() >= 80 ? line[79] : ' ';
            const std::string status = StatusOfFlag(flag);
            if (status.empty())
                return fail(i, std::string("unknown alteration flag '") + flag + "' in column 80");
            record.emplace();
            (*record)["statFlag"] = status;
            (*record)["DateUp"] = date;
            (*record)["Code"] = std::string(code);
            // The third code of a block gets ID "3".
            if (def->number == 227)
                (*record)["ID"] = std::to_string(++ordinal);
            // Quantity codes longer than 18 characters run to column 30; a 9 in
            // column 66 says that their fields stand on the next line.
            if (def->number == 236 && line.size() >= 66 && line[65] == '9') {
                (*record)["Code"] = std::string(Trim(SubstrSafe(line, 0, 30)));
                // Returning here leaves the record unfilled and unwritten; the next line's fields
                // fill it, and an ENDDICTION in its place is refused.
                fieldsOnNextLine = true;
                return true;
            }
            fillFields(line);
            if (def->number == 8) {
                // A code 12-AB gives Symbol AB; a code without a dash gives an empty Symbol.
                const std::string& c = (*record)["Code"];
                const auto dash = c.find('-');
                (*record)["Symbol"] = dash == std::string::npos ? std::string() : c.substr(dash + 1);
            }
            return true;
        }
        if (!record)
            return true; // notes before the first code of a dictionary
        if (fieldsOnNextLine) {
            fillFields(line);
            fieldsOnNextLine = false;
            return true;
        }
        // Columns 12-66 of a continuation line are appended to the continuation column, lines
        // joined by CR LF; blank ones add nothing.
        const std::string_view text = Trim(SubstrSafe(line, 11, 55));
        if (!text.empty()) {
            std::string& memo = (*record)[def->continuation];
            if (!memo.empty())
                memo += "\r\n";
            memo += text;
        }
        return true;
    }
};

} // namespace

// Members are built in declaration order, which matters: writer holds db, and parser holds report
// and writer, so those are declared before them.
struct DictionaryBuilder::State {
    State(std::string_view transmission, const std::string& out) : outPath(out), staged(out, "building"), writer(db), parser(report, writer)
    {
        lines = SplitLines(transmission);
    }
    std::string outPath;
    DictionaryBuildReport report;
    StagedFile staged;
    SqliteDb db;
    Writer writer;
    Parser parser;
    std::vector<std::string_view> lines;
    std::size_t next = 0;
    bool running = false; // opened, and no failure yet

    void outputFailure(const std::string& why)
    {
        report.status = Status::Fail("Cannot write " + outPath + ": " + why);
        report.outputFault = true;
        running = false;
    }
};

DictionaryBuilder::DictionaryBuilder(std::string_view transmission, const std::string& outPath)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status out = fs::status(outPath, ec);
    // State is made before any check so that finish() has a report to return even when the output
    // cannot be opened.
    s_ = std::make_unique<State>(transmission, outPath);
    // An existing directory or other non-file at outPath is refused before anything is written.
    if (fs::exists(out) && !fs::is_regular_file(out)) {
        s_->outputFailure("it is not a regular file");
        return;
    }
    if (const Status opened = s_->db.open(s_->staged.path(), false); !opened.ok) {
        s_->outputFailure(opened.message);
        return;
    }
    // Journaling and syncing are off, and one transaction holds the schema and every insert; the
    // staged file replaces outPath only after COMMIT.
    if (const Status schema = s_->db.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;" + SchemaSql()); !schema.ok) {
        s_->outputFailure(schema.message);
        return;
    }
    s_->running = true;
}

DictionaryBuilder::~DictionaryBuilder() = default;

bool DictionaryBuilder::step(std::size_t records)
{
    State& s = *s_;
    // Line numbers passed to the parser are 1-based; the loop stops at the first line feed
    // rejects.
    for (std::size_t n = 0; n < records && s.running && s.next < s.lines.size(); ++n, ++s.next)
        s.running = s.parser.feed(static_cast<int>(s.next) + 1, s.lines[s.next]);
    return s.running && s.next < s.lines.size();
}

std::size_t DictionaryBuilder::done() const { return s_->next; }
std::size_t DictionaryBuilder::total() const { return s_->lines.size(); }

DictionaryBuildReport DictionaryBuilder::finish()
{
    State& s = *s_;
    // Drains the remaining lines; step() returns false at the end or on failure.
    while (step(s.lines.size())) {
    }
    if (!s.running) {
        if (s.report.status.ok) // a step failed on a structure fault
            s.report.status = s.parser.structure.status();
        s.report.warnings = s.parser.structure.warnings();
        return s.report;
    }
    s.running = false;
    // The closing checks run over the whole text, and their warnings are reported whether they
    // pass or not.
    const bool whole = s.parser.structure.finish(static_cast<int>(s.lines.size()));
    s.report.warnings = s.parser.structure.warnings();
    if (!whole) {
        s.report.status = s.parser.structure.status();
        return s.report;
    }
    {
        // Stored inside the same transaction, so a build that fails before COMMIT has no
        // Transmission row.
        SqliteStatement info(s.db, "INSERT INTO Transmission (Number, Date) VALUES (?1, ?2)");
        info.bind(1, s.report.transmission);
        info.bind(2, s.report.date);
        info.step();
        if (!info.error().empty()) {
            s.outputFailure(info.error());
            return s.report;
        }
    }
    if (const Status committed = s.db.exec("COMMIT;"); !committed.ok) {
        s.outputFailure(committed.message);
        return s.report;
    }
    // The staged file is committed only after the database COMMIT; a failure there is also marked
    // as the output's.
    s.report.status = s.staged.commit();
    s.report.outputFault = !s.report.status.ok;
    return s.report;
}

DictionaryBuildReport BuildDictionaryDatabase(std::string_view transmission, const std::string& outPath)
{
    return DictionaryBuilder(transmission, outPath).finish();
}

} // namespace exfor

namespace exfor {

// Refuses a path that is missing, not a regular file, fails the database check or has no REACSTR
// table, all before any write.
ReactionExamplesReport AddReactionExamples(const std::string& dbPath, const std::vector<std::string>& reactionTexts)
{
    ReactionExamplesReport report;
    SqliteDb db;
    std::error_code ec;
    const auto type = std::filesystem::status(dbPath, ec);
    if (!std::filesystem::exists(type)) {
        report.status = Status::Fail("Cannot open " + dbPath + ": no such file");
        return report;
    }
    if (!std::filesystem::is_regular_file(type)) {
        report.status = Status::Fail("Cannot open " + dbPath + ": it is not a regular file");
        return report;
    }
    if (report.status = db.open(dbPath, false); !report.status.ok) {
        report.status.message = "Cannot open " + dbPath + ": " + report.status.message;
        return report;
    }
    if (const Status sound = db.check(); !sound.ok) {
        report.status = Status::Fail(dbPath + " is damaged or not an SQLite database: " + sound.message);
        return report;
    }
    if (!db.tableExists("REACSTR")) {
        report.status = Status::Fail(dbPath + " is an SQLite database without a REACSTR table: not a Kestrel dictionary database");
        return report;
    }
    // Codes already in REACSTR are loaded first, so a reaction repeated in the table or within the
    // input counts as present and is inserted once: an input with one new code twice gives added 1
    // and present 1.
    std::set<std::string> known;
    {
        SqliteStatement existing(db, "SELECT Code FROM REACSTR");
        while (existing.step())
            known.insert(existing.text(0));
    }
    if (report.status = db.exec("BEGIN;"); !report.status.ok) {
        report.status.message = "Cannot write " + dbPath + ": " + report.status.message;
        return report;
    }
    SqliteStatement insert(db, "INSERT INTO REACSTR (Code, SF1, SF2, SF3, SF4, SF58) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (const std::string& text : reactionTexts)
        for (const ReactionParts& p : SplitReactions(text)) {
            if (!known.insert(p.Code).second) {
                ++report.present;
                continue;
            }
            insert.reset();
            insert.bind(1, p.Code);
            insert.bind(2, p.SF1);
            insert.bind(3, p.SF2);
            insert.bind(4, p.SF3);
            insert.bind(5, p.SF4);
            insert.bind(6, p.SF58);
            insert.step();
            if (!insert.error().empty()) {
                report.status = Status::Fail("Cannot write " + dbPath + ": " + insert.error());
                // Rolling back on the first failed insert leaves the table as it was before BEGIN.
                db.exec("ROLLBACK;");
                return report;
            }
            ++report.added;
        }
    if (report.status = db.exec("COMMIT;"); !report.status.ok)
        report.status.message = "Cannot write " + dbPath + ": " + report.status.message;
    return report;
}

} // namespace exfor
