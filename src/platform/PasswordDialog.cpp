#include "platform/PasswordDialog.h"

#include "platform/Platform.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace axle {

QSize averageCharSize(const QFontMetrics& metrics)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {metrics.horizontalAdvance(letters) / int(letters.size()), metrics.height()};
}

PasswordInputDialog::PasswordInputDialog(const QString& caption, const QString& prompt, const QString& initial,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , prompt_(new QLabel(prompt, this))
    , edit_(new QLineEdit(initial, this))
    , ok_(new QPushButton(QStringLiteral("确定(&O)"), this))
    , cancel_(new QPushButton(QStringLiteral("取消(&C)"), this))
{
    setWindowTitle(caption);
    setFont(QFont(QStringLiteral("宋体"), 9));

    // Dialog units: a quarter of the average letter width, an eighth of the letter height.
    const QSize chars = averageCharSize(QFontMetrics(font()));
    const auto x = [&](int units) { return units * chars.width() / 4; };
    const auto y = [&](int units) { return units * chars.height() / 8; };

    prompt_->move(x(8), y(8));
    prompt_->adjustSize();

    edit_->setObjectName(QStringLiteral("edit"));
    edit_->setEchoMode(QLineEdit::Password);
    edit_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));  // "*"
    edit_->setMaxLength(255);
    edit_->setGeometry(x(8), y(19), x(164), edit_->sizeHint().height());
    edit_->selectAll();
    edit_->setFocus();

    const QSize buttonSize(x(50), y(14));
    const int right = edit_->geometry().right() + 1;
    cancel_->setObjectName(QStringLiteral("cancel"));
    cancel_->setGeometry(QRect(QPoint(right - buttonSize.width(), y(41)), buttonSize));
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setGeometry(QRect(QPoint(cancel_->x() - 5 - buttonSize.width(), y(41)), buttonSize));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(x(180), y(63));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString PasswordInputDialog::text() const
{
    return edit_->text();
}

std::optional<QString> askPassword(Platform& platform, const QString& caption, const QString& prompt,
                                   const QString& initial)
{
    PasswordInputDialog dialog(caption, prompt, initial);
    if (platform.execModal(&dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.text();
}

}  // namespace axle
