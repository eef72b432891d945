#pragma once
// NuclideField: the nuclide combo box of the nuclide keyword dialogs. It
// lists the restricted nuclides, takes the code from its text and searches
// with the periodic table ("Nuclide Field", picker mode -1), which the
// reaction dialogs provide: the field is handed the search to run.
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/reactions/nuclidefield.h"

#include <QComboBox>

#include <functional>

#include <string>

namespace app {

class NuclideField : public QComboBox {
    Q_OBJECT
public:
    // The search: the picked text, empty when cancelled.
    using Search = std::function<QString(QWidget* parent)>;

    NuclideField(exfor::TDtMd& store, int elementSort, Search search, QWidget* parent = nullptr);
    NuclideField(exfor::NuclideFieldRules rules, Search search, QWidget* parent = nullptr);

    const exfor::NuclideFieldRules& rules() const { return rules_; }
    // The code of the box's text (Windows-1251).
    std::string code() const;

public slots:
    // The picker; a picked code replaces the box's text, Cancel keeps it.
    void search();

private:
    exfor::NuclideFieldRules rules_;
    Search search_;
};

} // namespace app
