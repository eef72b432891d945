#pragma once
#include <QWidget>

namespace app {

// The strip under the editors labelling the field starts 1, 12, 23 ... 67.
class ColumnGuide : public QWidget {
    Q_OBJECT
public:
    explicit ColumnGuide(QWidget* parent = nullptr);
    void setEditorFont(const QFont& font);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font_;
};

} // namespace app
