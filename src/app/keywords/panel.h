#pragma once
// TPnl, the panel at the bottom of every keyword dialog: OK, Cancel, Help,
// EXFOR-Help, "Keyword Input Option" and the caret's position.
#include "exfor/keywords/placement.h"

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace app {

class TPnl : public QWidget {
    Q_OBJECT
public:
    explicit TPnl(QWidget* parent = nullptr);

    // SetInsertOptions: the option checked and which places are enabled.
    void setInsertOptions(const exfor::InsertOptions& options);
    exfor::InsertOption insertOption() const;
    // The edit command's mode: the group is hidden and the block is replaced.
    void setEditMode();
    bool editMode() const { return editMode_; }
    void setTopics(const QString& helpPage, const QString& lexforTopic);
    void setPosition(const QString& position);

signals:
    void okClicked();
    void cancelClicked();
    void helpRequested(const QString& page);
    void lexforRequested(const QString& topic);

private:
    QGroupBox* group_;
    QButtonGroup* buttons_;
    QLabel* crLbl_;
    QLabel* posLbl_;
    QString helpPage_;
    QString lexforTopic_;
    bool editMode_ = false;
};

} // namespace app
