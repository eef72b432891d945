#include "exfor/dictionaries/dictionarybuild.h"

#include "exfor/base/text.h"
#include "exfor/base/textfile.h"
#include "exfor/core/records.h"
#include "exfor/dictionaries/dictionaryschema.h"
#include "exfor/dictionaries/sqlitedb.h"
#include "exfor/reactions/reactionstring.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <unistd.h>
#include <vector>

namespace exfor {

namespace {

using Values = std::map<std::string, std::string>;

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
        auto& st = statements_[def.number];
        if (!st) {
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
        if (!st->error().empty())
            return Status::Fail(st->error());
        return {};
    }

private:
    SqliteDb& db_;
    std::map<int, std::unique_ptr<SqliteStatement>> statements_;
};

struct Parser {
    Parser(DictionaryBuildReport& r, Writer& w) : report(r), writer(w) {}
    DictionaryBuildReport& report;
    Writer& writer;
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

    bool flush(int line)
    {
        if (!record || !def)
            return true;
        if (const Status written = writer.write(*def, *record); !written.ok)
            return fail(line, written.message);
        ++report.codes[def->number];
        record.reset();
        return true;
    }

    void fillFields(std::string_view line)
    {
        for (const FieldMap& f : def->fields)
            (*record)[f.column] = FieldText(line, f);
    }

    bool feed(int i, std::string_view line, const std::string& transDate)
    {
        const std::string_view key = RecordKeywordOf(line);
        // Inside a block these are codes of dictionary 1.
        if (!def && (key == "TRANS" || key == "ENDTRANS"))
            return true;
        if (key == "DICTION") {
            if (!flush(i))
                return false;
            const long long n = IntField(line, 12, 23);
            if (n < 0)
                return fail(i, "DICTION record without a dictionary number");
            def = FindDictionary(static_cast<int>(n));
            if (!def)
                return fail(i, "dictionary " + std::to_string(n) + " has no known layout");
            const std::string_view d = Field(line, 23, 34);
            date = d.empty() ? transDate : std::string(d);
            ordinal = 0;
            return true;
        }
        if (key == "ENDDICTION") {
            if (!def)
                return fail(i, "ENDDICTION without DICTION");
            if (fieldsOnNextLine)
                return fail(i, "a long code is not followed by its fields");
            const bool ok = flush(i);
            def = nullptr;
            return ok;
        }
        if (!def) {
            if (IsBlankLine(line))
                return true;
            return fail(i, "record outside a DICTION block");
        }
        // Codes start in column 1, except the right-justified numbers of the
        // nuclide and dictionary lists; notes and continuations start further on.
        const bool rightJustified = def->number == 227 || def->number == 950;
        std::string_view code = Trim(SubstrSafe(line, static_cast<std::size_t>(def->codeFrom - 1),
            static_cast<std::size_t>(def->codeTo - def->codeFrom + 1)));
        if (!rightJustified && (line.empty() || line[0] == ' '))
            code = {};
        if (!code.empty() && !fieldsOnNextLine) {
            if (!flush(i))
                return false;
            const char flag = line.size() >= 80 ? line[79] : ' ';
            const std::string status = StatusOfFlag(flag);
            if (status.empty())
                return fail(i, std::string("unknown alteration flag '") + flag + "' in column 80");
            record.emplace();
            (*record)["statFlag"] = status;
            (*record)["DateUp"] = date;
            (*record)["Code"] = std::string(code);
            if (def->number == 227)
                (*record)["ID"] = std::to_string(++ordinal);
            // Quantity codes longer than 18 characters run to column 30; a 9 in
            // column 66 says that their fields stand on the next line.
            if (def->number == 236 && line.size() >= 66 && line[65] == '9') {
                (*record)["Code"] = std::string(Trim(SubstrSafe(line, 0, 30)));
                fieldsOnNextLine = true;
                return true;
            }
            fillFields(line);
            if (def->number == 8) {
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

DictionaryBuildReport BuildDictionaryDatabase(std::string_view transmission, const std::string& outPath)
{
    namespace fs = std::filesystem;
    DictionaryBuildReport report;
    StagedFile staged(outPath, "building");
    const std::string& temp = staged.path();

    bool ok = false;
    {
        SqliteDb db;
        if (const Status opened = db.open(temp, false); !opened.ok) {
            report.status = Status::Fail("Cannot create " + temp + ": " + opened.message);
            return report;
        }
        Status schema = db.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;");
        if (schema.ok)
            schema = db.exec(SchemaSql());
        if (!schema.ok) {
            report.status = schema;
        } else {
            Writer writer(db);
            Parser parser(report, writer);
            std::string transDate;
            const auto lines = SplitLines(transmission);
            bool sawDictionary = false;
            ok = true;
            for (std::size_t k = 0; k < lines.size() && ok; ++k) {
                const int lineNo = static_cast<int>(k) + 1;
                if (RecordKeywordOf(lines[k]) == "TRANS")
                    transDate = std::string(Field(lines[k], 23, 34));
                if (RecordKeywordOf(lines[k]) == "DICTION")
                    sawDictionary = true;
                ok = parser.feed(lineNo, lines[k], transDate);
            }
            if (ok && parser.def)
                ok = parser.fail(static_cast<int>(lines.size()), "the last DICTION block has no ENDDICTION");
            if (ok && !sawDictionary) {
                report.status = Status::Fail("no DICTION block found: not a dictionary transmission file");
                ok = false;
            }
            if (ok) {
                report.status = db.exec("COMMIT;");
                ok = report.status.ok;
            }
        }
    }
    if (ok)
        report.status = staged.commit();
    return report;
}

} // namespace exfor

namespace exfor {

ReactionExamplesReport AddReactionExamples(const std::string& dbPath, const std::vector<std::string>& reactionTexts)
{
    ReactionExamplesReport report;
    SqliteDb db;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(dbPath, ec)) {
        report.status = Status::Fail("Cannot open " + dbPath + ": no such file");
        return report;
    }
    if (report.status = db.open(dbPath, false); !report.status.ok)
        return report;
    if (!db.tableExists("REACSTR")) {
        report.status = Status::Fail(dbPath + " has no REACSTR table");
        return report;
    }
    std::set<std::string> known;
    {
        SqliteStatement existing(db, "SELECT Code FROM REACSTR");
        while (existing.step())
            known.insert(existing.text(0));
    }
    if (report.status = db.exec("BEGIN;"); !report.status.ok)
        return report;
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
                report.status = Status::Fail(insert.error());
                db.exec("ROLLBACK;");
                return report;
            }
            ++report.added;
        }
    report.status = db.exec("COMMIT;");
    return report;
}

} // namespace exfor
