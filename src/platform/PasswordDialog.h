#pragma once

// The masked password input box: caption, a prompt, a masked edit ("*" for
// every character) and the buttons "确定(&O)" and "取消(&C)", laid out in
// dialog units of its font like a classic input box.

#include <QDialog>
#include <QFontMetrics>
#include <QSize>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace axle {

class Platform;

// Average width and the height of the letters A–Z and a–z in a font.
QSize averageCharSize(const QFontMetrics& metrics);

class PasswordInputDialog : public QDialog {
    Q_OBJECT
public:
    PasswordInputDialog(const QString& caption, const QString& prompt, const QString& initial,
                        QWidget* parent = nullptr);

    QString text() const;
    QLabel* promptLabel() const { return prompt_; }
    QLineEdit* edit() const { return edit_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLabel* prompt_;
    QLineEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// Runs the password box modally through the platform: the typed text when
// confirmed, nothing when cancelled.
std::optional<QString> askPassword(Platform& platform, const QString& caption, const QString& prompt,
                                   const QString& initial);

}  // namespace axle
