#pragma once
// The dictionary store: the one owner of the EXFOR dictionaries while the
// program runs. It opens the database read-only, keeps one table object per
// use with its filter and display names, and judges codes by their status.
#include "exfor/base/status.h"
#include "exfor/base/messages.h"
#include "exfor/core/settings.h"
#include "exfor/dictionaries/dicttable.h"
#include "exfor/dictionaries/sqlitedb.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace exfor {

struct CodeStatusRow {
    const char* flag;
    const char* name;
    const char* description;
};
extern const std::array<CodeStatusRow, 7> kCodeStatus;

// Where a code is being checked: the reference frame words the question differently.
enum class StatusForm { CodedInput, Reference };

class TDtMd {
public:
    TDtMd();
    ~TDtMd();

    // Opens the database at path (read-only) and the twenty tables kept open.
    Status OpenStore(const std::string& path);
    void CloseStore();
    bool isOpen() const { return db_.isOpen(); }

    Status OpenBrowseTables();
    void CloseBrowseTables();
    // Sets BrowseTable from iNumber of the current Dic950Tbl record.
    void SelectBrowseTable();

    // The working table, query or browsing object of that name ("InstTbl", "Dic024").
    DictTable* table(const std::string& objectName);
    // Opens an on-demand object.
    Status openTable(const std::string& objectName);
    void closeTable(const std::string& objectName);

    void ApplyFilter(DictTable& t);
    bool LocateCode(DictTable& t, const std::string& code) { return t.locate(code); }
    // Whether the code of t's current record may be used; asks when its status calls for it.
    bool CheckCodeStatus(DictTable& t, StatusForm form, Messages& messages) const;
    // The record test of t's filter with the current shared state.
    bool accepts(const DictTable& t, int row) const;

    // Parameterised queries: they open their object, filled.
    Status OpenIstpQr(int z, bool beTarget = true);
    Status OpenCmpndQr(int z);
    // Units offered for the current HdTbl heading.
    Status OpenUntQr();

    // Shared state read by the filters.
    std::string FindText;
    std::string SubfieldSel;
    bool ProcessLinkOn = false;
    DictTable* BrowseTable = nullptr;
    // "Extinct Use" and "Obsolete Use": read from the bound settings at each
    // test when settings are bound, else from these two.
    bool ExtinctUse = true;
    bool ObsoleteUse = true;
    void bindSettings(const Settings* settings) { settings_ = settings; }
    struct ReactionSearchBox {
        bool ticked = false;
        std::string text;
    };
    std::array<ReactionSearchBox, 5> ReactionSearch; // SF1, SF2, SF3, SF4, SF58
    // Called when the current IncTbl record changes while ProcessLinkOn holds.
    std::function<void()> processRefresh;

    static const std::vector<int>& BrowseNumbers();
    static const std::vector<std::string>& StartTables();

private:
    DictTable& add(const std::string& name, const std::string& sql, NameFormula f, int max, FilterKind filter);
    bool extinctUse() const { return settings_ ? settings_->ExtinctUse : ExtinctUse; }
    bool obsoleteUse() const { return settings_ ? settings_->ObsoleteUse : ObsoleteUse; }
    SqliteDb db_;
    std::map<std::string, std::unique_ptr<DictTable>> tables_;
    const Settings* settings_ = nullptr;
};

} // namespace exfor
