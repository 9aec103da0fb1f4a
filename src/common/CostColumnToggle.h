#pragma once

// The hidden cost columns of a stock grid. Space in the grid shows them (at
// once when the cost-price password is switched off, cbjmm_bs "0"; else
// after the password box "密码验证" confirmed a text that matches the stored
// cost-price password) and hides them again without asking. They start
// hidden whenever the window is shown.

#include <QObject>
#include <QStringList>

namespace axle {
class DataGrid;
}

namespace axle {

class CostColumnToggle : public QObject {
public:
    // Watches Space in the grid; the fields are its cost columns.
    CostColumnToggle(DataGrid* grid, QStringList costFields);

    bool shown() const { return shown_; }
    // Hidden, as at every show of the window.
    void reset();
    // What Space does.
    void toggle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setShown(bool shown);
    static bool passwordAccepted();

    DataGrid* grid_;
    QStringList fields_;
    bool shown_ = false;
};

}  // namespace axle
