#include "exfor/dictionaries/mdbimport.h"

#include "exfor/base/textfile.h"
#include "exfor/dictionaries/sqlitedb.h"

#include <mdbtools.h>

#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace exfor {

namespace {

const char* SqlType(int mdbType)
{
    switch (mdbType) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return "INTEGER";
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return "REAL";
    case MDB_DATETIME:
        return "DATETIME";
    case MDB_MEMO:
        return "MEMO";
    case MDB_OLE:
    case MDB_BINARY:
        return "BLOB";
    default:
        return "TEXT";
    }
}

std::string Quoted(const std::string& name)
{
    std::string q = "\"";
    for (char c : name)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

struct MdbCloser {
    void operator()(MdbHandle* h) const { mdb_close(h); }
};

bool CopyTable(MdbHandle* mdb, MdbCatalogEntry* entry, SqliteDb& db, MdbImportReport& report)
{
    MdbTableDef* table = mdb_read_table(entry);
    if (!table) {
        report.status = Status::Fail(std::string("cannot read table ") + entry->object_name);
        return false;
    }
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> guard(table, mdb_free_tabledef);
    mdb_read_columns(table);
    mdb_rewind_table(table);
    const unsigned n = table->num_cols;
    std::vector<MdbColumn*> cols(n);
    std::string create = "CREATE TABLE " + Quoted(entry->object_name) + " (";
    std::string insert = "INSERT INTO " + Quoted(entry->object_name) + " VALUES (";
    for (unsigned i = 0; i < n; ++i) {
        cols[i] = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        create += (i ? ", " : "") + Quoted(cols[i]->name) + " " + SqlType(cols[i]->col_type);
        insert += i ? ", ?" : "?";
    }
    create += ")";
    insert += ")";
    if (report.status = db.exec(create); !report.status.ok)
        return false;
    std::vector<std::vector<char>> values(n, std::vector<char>(MDB_BIND_SIZE));
    std::vector<int> lengths(n);
    for (unsigned i = 0; i < n; ++i)
        mdb_bind_column(table, static_cast<int>(i) + 1, values[i].data(), &lengths[i]);
    SqliteStatement st(db, insert);
    if (!st.ok()) {
        report.status = Status::Fail(st.error());
        return false;
    }
    long long rows = 0;
    while (mdb_fetch_row(table)) {
        st.reset();
        for (unsigned i = 0; i < n; ++i) {
            const int index = static_cast<int>(i) + 1;
            if (cols[i]->col_type == MDB_OLE) {
                std::size_t size = 0;
                void* blob = mdb_ole_read_full(mdb, cols[i], &size);
                if (blob && size > 0)
                    st.bindBlob(index, blob, size);
                else
                    st.bindNull(index);
                free(blob);
                continue;
            }
            if (lengths[i] == 0) {
                st.bindNull(index);
                continue;
            }
            st.bind(index, std::string_view(values[i].data(), static_cast<std::size_t>(lengths[i])));
        }
        st.step();
        if (!st.error().empty()) {
            report.status = Status::Fail(st.error());
            return false;
        }
        ++rows;
    }
    report.rows[entry->object_name] = rows;
    return true;
}

} // namespace

MdbImportReport ImportAccessDatabase(const std::string& mdbPath, const std::string& outPath)
{
    namespace fs = std::filesystem;
    MdbImportReport report;
    std::error_code ec;
    if (!fs::is_regular_file(mdbPath, ec)) {
        report.status = Status::Fail("Cannot open " + mdbPath + ": no such file");
        return report;
    }
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(mdbPath.c_str(), MDB_NOFLAGS));
    if (!mdb) {
        report.status = Status::Fail("Cannot open " + mdbPath + ": not an Access database");
        return report;
    }
    mdb_set_date_fmt(mdb.get(), kMdbDateTimeFormat);
    mdb_set_shortdate_fmt(mdb.get(), kMdbDateFormat);
    mdb_set_boolean_fmt_numbers(mdb.get());
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) {
        report.status = Status::Fail("Cannot read the tables of " + mdbPath);
        return report;
    }
    StagedFile staged(outPath, "importing");
    const std::string& temp = staged.path();
    bool ok = true;
    {
        SqliteDb db;
        report.status = db.open(temp, false);
        if (report.status.ok)
            report.status = db.exec("PRAGMA journal_mode=OFF; BEGIN;");
        if (!report.status.ok) {
            ok = false;
        } else {
            for (unsigned i = 0; ok && i < mdb->num_catalog; ++i) {
                auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
                // System tables (MSys...) belong to Access itself.
                if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry))
                    continue;
                ok = CopyTable(mdb.get(), entry, db, report);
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
