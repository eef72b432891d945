/*
 * Turns the program's file-dialog requests into Qt file dialogs. QtFilter rewrites the
 * pipe-separated filter into Qt's ";;" form. Each chooser method converts UTF-8 strings in and
 * out, and reports a cancelled dialog as an empty vector or nullopt. The dialogs are parented to
 * parent_.
 */
#include "app/ui/qtfilechooser.h"

#include <QFileDialog>
#include <QStringList>

namespace app {

QString QtFilter(const std::string& filter)
{
    // Parts come in caption/pattern pairs, and a trailing unpaired part is dropped. For "Files
    // EXFOR (*.EXF)|*.EXF|All files (*.*)|*.*" the result is "Files EXFOR (*.exf *.EXF *.x4
    // *.X4);;All files (*)".
    const QStringList parts = QString::fromUtf8(filter.c_str()).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'))) {
            if (p == QLatin1String("*.*")) {
                patterns << QStringLiteral("*");
                continue;
            }
            // Both the lower-case and upper-case forms are listed so the filter matches either
            // case on a case-sensitive file system. An EXF pattern also brings in the .x4 forms.
            patterns << p.toLower() << p.toUpper();
            if (p.compare(QLatin1String("*.EXF"), Qt::CaseInsensitive) == 0)
                patterns << QStringLiteral("*.x4") << QStringLiteral("*.X4");
        }
        // Patterns without letters, such as "*.1", give the same text in both cases; this removes
        // the copies.
        patterns.removeDuplicates();
        QString caption = parts[i];
        const int paren = caption.indexOf(QLatin1Char('('));
        // Any parenthesised pattern list the caption brings is cut off, because a new list is
        // appended below. A caption that starts with "(" is kept whole.
        if (paren > 0)
            caption = caption.left(paren).trimmed();
        out << caption + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

std::vector<std::string> QtFileChooser::chooseOpen(const exfor::FileDialogSpec& spec)
{
    std::vector<std::string> out;
    const QString caption = QString::fromUtf8(spec.caption.c_str());
    const QString folder = QString::fromUtf8(spec.folder.c_str());
    if (spec.multiple) {
        // A cancelled dialog returns an empty list, and so does an empty vector here.
        for (const QString& f : QFileDialog::getOpenFileNames(parent_, caption, folder, QtFilter(spec.filter)))
            out.push_back(f.toStdString());
    } else {
        const QString f = QFileDialog::getOpenFileName(parent_, caption, folder, QtFilter(spec.filter));
        if (!f.isEmpty())
            out.push_back(f.toStdString());
    }
    return out;
}

std::optional<std::string> QtFileChooser::chooseSave(const exfor::FileDialogSpec& spec)
{
    QFileDialog dialog(parent_, QString::fromUtf8(spec.caption.c_str()), QString::fromUtf8(spec.folder.c_str()), QtFilter(spec.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The question about an existing file is the program's own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // "*.EXF" becomes "exf". Qt appends it when the name the user types has no suffix.
    if (!spec.defaultExt.empty())
        dialog.setDefaultSuffix(QString::fromUtf8(spec.defaultExt.c_str()).remove(QStringLiteral("*.")).toLower());
    // A rejected dialog, or one that was accepted without a file, counts as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtFileChooser::chooseFolder(const exfor::FileDialogSpec& spec)
{
    const QString f = QFileDialog::getExistingDirectory(parent_, QString::fromUtf8(spec.caption.c_str()), QString::fromUtf8(spec.folder.c_str()));
    if (f.isEmpty())
        return std::nullopt;
    return f.toStdString();
}

} // namespace app
