#pragma once
// The editor's dialogs: Find, Replace Text, Case Format, Editor Options and
// Customise. Each only shows and returns choices; the window applies them.
#include "exfor/core/settings.h"
#include "exfor/mainwindow/textsearch.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QButtonGroup;
class QFont;

namespace app {

class FindDialog : public QDialog {
    Q_OBJECT
public:
    // With replace the dialog is "Replace Text" with its second field.
    FindDialog(const QString& text, const exfor::SearchOptions& options, bool replace, QWidget* parent = nullptr);
    QString text() const;
    QString replacement() const;
    exfor::SearchOptions options() const;

private:
    QLineEdit* text_;
    QLineEdit* replacement_ = nullptr;
    QRadioButton* down_;
    QCheckBox* matchCase_;
    QCheckBox* global_;
    QCheckBox* wholeWord_;
    QRadioButton* entireScope_;
};

class CaseFormatDialog : public QDialog {
    Q_OBJECT
public:
    explicit CaseFormatDialog(QWidget* parent = nullptr);
    // -1 when nothing is chosen.
    int choice() const;

private:
    QButtonGroup* group_;
};

class EditorOptionsDialog : public QDialog {
    Q_OBJECT
public:
    EditorOptionsDialog(const exfor::Settings& settings, QWidget* parent = nullptr);
    // The settings with the dialog's choices.
    void apply(exfor::Settings& settings) const;

private:
    std::string fontName_;
    int fontSize_;
    QRadioButton* byName_;
    QCheckBox* extinct_;
    QCheckBox* obsolete_;
};

class CustomiseDialog : public QDialog {
    Q_OBJECT
public:
    CustomiseDialog(const std::array<bool, exfor::kShowButtonCount>& shown, QWidget* parent = nullptr);
    std::array<bool, exfor::kShowButtonCount> shown() const;

private:
    std::vector<QCheckBox*> boxes_;
};

} // namespace app
