#pragma once
// The OK and Cancel buttons of a small dialog, wired to accept and reject.
#include <QDialog>
#include <QDialogButtonBox>

namespace app {

inline QDialogButtonBox* OkCancelButtons(QDialog* dialog)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

} // namespace app
