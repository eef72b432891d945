#pragma once
// The editor's dialogs: Find, Replace Text, Editor Options and Customise.
// Each only shows and returns choices; the window applies them.
#include "exfor/core/settings.h"
#include "exfor/mainwindow/textsearch.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QButtonGroup;
class QFont;
class QLabel;
class QSpinBox;

namespace app {

class FindDialog : public QDialog {
    Q_OBJECT
public:
    // With replace the dialog is "Replace Text" with its second field.
    FindDialog(const QString& text, const exfor::SearchOptions& options, bool replace, QWidget* parent = nullptr);
    QString text() const;
    QString replacement() const;
    exfor::SearchOptions options() const;
    // Closed with "Replace All" rather than OK.
    bool replaceAll() const { return replaceAll_; }

private:
    bool replaceAll_ = false;
    QLineEdit* text_;
    QLineEdit* replacement_ = nullptr;
    QRadioButton* down_;
    QCheckBox* matchCase_;
    QCheckBox* global_;
    QCheckBox* wholeWord_;
    QRadioButton* entireScope_;
};

// "Go to Line": a line number of the document, 1 to its last line.
class GoToLineDialog : public QDialog {
    Q_OBJECT
public:
    GoToLineDialog(int current, int lineCount, QWidget* parent = nullptr);
    int line() const;
    QSpinBox* lineBox() const { return line_; }

private:
    QSpinBox* line_;
};

// "Editor Options": the font takes effect as soon as the font dialog is
// accepted (fontChosen); the other choices are read when the dialog closes.
class EditorOptionsDialog : public QDialog {
    Q_OBJECT
public:
    EditorOptionsDialog(const exfor::Settings& settings, QWidget* parent = nullptr);
    // The settings with the dialog's choices other than the font.
    void apply(exfor::Settings& settings) const;

public slots:
    // Opens the font dialog (fixed-pitch fonts only) preset with the current font.
    void changeFont();

signals:
    void fontChosen(const QString& family, int pointSize);

private:
    QString family_;
    int size_;
    QLabel* fontLabel_;
    QRadioButton* byName_;
    QCheckBox* extinct_;
    QCheckBox* obsolete_;
    QLineEdit* lexfor_;
    QComboBox* lineEnds_;
};

// "Customise": which keyword bars and which of their 36 buttons are shown.
class CustomiseDialog : public QDialog {
    Q_OBJECT
public:
    CustomiseDialog(const std::array<bool, exfor::kShowButtonCount>& shown, const std::array<bool, 3>& bars,
        QWidget* parent = nullptr);
    std::array<bool, exfor::kShowButtonCount> shown() const;
    std::array<bool, 3> bars() const;

public slots:
    // "Default": everything shown.
    void setDefaults();

private:
    std::vector<QCheckBox*> boxes_;
    std::array<QCheckBox*, 3> bars_ {};
};

} // namespace app
