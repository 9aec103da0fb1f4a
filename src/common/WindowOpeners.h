#pragma once

// Windows that one module opens although another module has them. The module
// that asks for a window declares its opener once, with a name and the values
// the window takes; the module that has the window installs it at start-up.
// Opening an opener that nobody installed is a fault of the program's wiring
// and throws; the opener check of the tests lists every declared opener that
// the start-up registration leaves empty (unregisteredOpeners()).
//
//     // stock/StockPopups.h: the stock windows ask for it
//     inline WindowOpener<const HistoryPresets&> purchaseHistoryOpener{"进货历史"};
//     // purchasing, at start-up:
//     stock::purchaseHistoryOpener.install(showPurchaseHistory);
//     // a stock window:
//     stock::purchaseHistoryOpener.open(presets);
//
// A window that hands back what was chosen in it has an opener that returns
// it to the window that opened it:
//
//     inline WindowOpenerOf<std::optional<QString>()> partNameLookupOpener{"配件名称速查"};
//     if (const auto name = stock::partNameLookupOpener.open()) pjmc->setText(*name);

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <utility>

namespace axle {

class DeclaredOpener {
public:
    explicit DeclaredOpener(const char* name);
    virtual ~DeclaredOpener();
    DeclaredOpener(const DeclaredOpener&) = delete;
    DeclaredOpener& operator=(const DeclaredOpener&) = delete;

    QString name() const { return QString::fromUtf8(name_); }
    virtual bool isInstalled() const = 0;

protected:
    [[noreturn]] void refuseUninstalled() const;

private:
    const char* name_;
};

// The names of the declared openers nobody installed, in declaration order.
QStringList unregisteredOpeners();
// The names of every declared opener of this program.
QStringList declaredOpeners();

// Thrown by open() on an opener nobody installed.
class OpenerNotInstalled : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class Signature>
class WindowOpenerOf;

template <class Result, class... Args>
class WindowOpenerOf<Result(Args...)> final : public DeclaredOpener {
public:
    using Function = std::function<Result(Args...)>;
    using DeclaredOpener::DeclaredOpener;

    // Installs the opener; an empty function uninstalls it.
    void install(Function opener) { opener_ = std::move(opener); }
    bool isInstalled() const override { return static_cast<bool>(opener_); }

    Result open(Args... args) const
    {
        if (!opener_) refuseUninstalled();
        return opener_(std::forward<Args>(args)...);
    }

private:
    Function opener_;
};

// An opener whose window hands nothing back.
template <class... Args>
using WindowOpener = WindowOpenerOf<void(Args...)>;

}  // namespace axle
