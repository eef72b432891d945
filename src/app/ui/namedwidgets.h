#pragma once
// The small widgets the keyword dialogs are built of, each with the object
// name tests and scripts find it by, and the name assistive tools read.
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>

namespace app {

inline QPushButton* Button(const char* name, const char* caption, const char* hint = nullptr)
{
    auto* b = new QPushButton(QString::fromLatin1(caption));
    b->setObjectName(QString::fromLatin1(name));
    if (hint)
        b->setToolTip(QString::fromLatin1(hint));
    return b;
}

inline QLineEdit* Edit(const char* name, const char* accessibleName, const char* text = "")
{
    auto* e = new QLineEdit(QString::fromLatin1(text));
    e->setObjectName(QString::fromLatin1(name));
    e->setAccessibleName(QString::fromLatin1(accessibleName));
    return e;
}

// A titled group holding the widgets side by side; the fields take the room.
inline QGroupBox* Group(const char* name, const char* title, std::initializer_list<QWidget*> widgets)
{
    auto* group = new QGroupBox(QString::fromLatin1(title));
    group->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(group);
    for (QWidget* w : widgets)
        row->addWidget(w, qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w) ? 0 : 1);
    return group;
}

} // namespace app
