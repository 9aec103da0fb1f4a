#pragma once

// The check boxes of the rights page, built from the rights catalogue: one tab
// per catalogue tab, one row per command with the boxes of its window's
// buttons after it. Each box is named after its code ("qx58"); the hidden
// ones exist but are not shown.

#include <QCheckBox>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTabWidget>

namespace axle {

class RightsBoxes : public QTabWidget {
    Q_OBJECT
public:
    explicit RightsBoxes(QWidget* parent = nullptr);

    // Every box in the order of the boxes on the page.
    const QList<QCheckBox*>& boxes() const { return boxes_; }
    // The box of a right, nullptr when the catalogue has none.
    QCheckBox* box(int number) const { return byNumber_.value(number); }

    // Ticks exactly the given rights.
    void setTicked(const QSet<int>& numbers);
    void setAllTicked(bool ticked);
    QSet<int> ticked() const;

private:
    QList<QCheckBox*> boxes_;
    QHash<int, QCheckBox*> byNumber_;
};

}  // namespace axle
