#include "vouchers/VoucherTakeOver.h"

#include "common/LikePattern.h"
#include "common/PartSearch.h"
#include "common/TextRoutines.h"
#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/SearchCondition.h"
#include "common/WidgetParts.h"
#include "platform/DataGrid.h"
#include "platform/Platform.h"
#include "shell/Rights.h"
#include "vouchers/VoucherWindowKit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

BoundCondition takeOverListCondition(const UserContext& context, const QString& partnerColumn,
                                     const TakeOverFilter& filter, const QString& statesSql)
{
    BoundCondition c{u"SOFT_ZFDMC = :tenant AND ywdh LIKE :kind"_s + likeEscape() + u" AND rk_bs IN ("_s + statesSql
                         + u")"_s,
                     {{u"tenant"_s, context.TenantCode}}};
    if (!filter.partner.isEmpty()) {
        c.text += u" AND "_s + partnerColumn + u" LIKE :partner"_s + likeEscape();
        c.binds.insert(u"partner"_s, containsLikePattern(filter.partner));
    }
    if (!filter.ywdh.isEmpty()) {
        c.text += u" AND ywdh LIKE :ywdh"_s + likeEscape();
        c.binds.insert(u"ywdh"_s, containsLikePattern(filter.ywdh));
    }
    const BoundCondition dates = SearchCondition(false).dates(u"ywrq"_s, filter.from, filter.to).condition();
    c.text += u" AND "_s + dates.text;
    c.binds.insert(dates.binds);
    return c;
}

TakeOverFilterControls makeTakeOverFilter(QWidget* page, const QString& partnerName, const QString& suffix)
{
    TakeOverFilterControls c{makeLineEdit(page, partnerName + suffix),
                             makeLineEdit(page, u"ywdh"_s + suffix),
                             makeCheckBox(page, u"业务日期:"_s, u"rq1"_s + suffix + u"_check"_s),
                             makeDatePicker(page, u"rq1"_s + suffix),
                             makeCheckBox(page, u"日 期 至:"_s, u"rq2"_s + suffix + u"_check"_s),
                             makeDatePicker(page, u"rq2"_s + suffix)};
    c.fromTicked->setChecked(true);
    c.toTicked->setChecked(true);
    return c;
}

QWidget* takeOverFilterRow(QWidget* page, const QString& partnerCaption, const TakeOverFilterControls& c,
                           QPushButton* search)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(partnerCaption, page));
    row->addWidget(c.partner, 1);
    row->addWidget(new QLabel(u"业务单号:"_s, page));
    row->addWidget(c.number, 1);
    row->addWidget(c.fromTicked);
    row->addWidget(c.from);
    row->addWidget(c.toTicked);
    row->addWidget(c.to);
    row->addWidget(search);
    auto* holder = new QWidget(page);
    holder->setLayout(row);
    return holder;
}

TakeOverFilter takeOverFilterOf(const TakeOverFilterControls& c)
{
    TakeOverFilter f;
    f.partner = c.partner->text().trimmed();
    f.ywdh = c.number->text().trimmed();
    if (c.fromTicked->isChecked()) f.from = c.from->date();
    if (c.toTicked->isChecked()) f.to = c.to->date();
    return f;
}

void presetTakeOverDates(const TakeOverFilterControls& c)
{
    const QDate today = Platform::instance().today();
    c.from->setDate(today.addDays(-1));
    c.to->setDate(today);
}

QList<GridColumn> takeOverHeaderColumns(const QString& partnerField, const QString& partnerTitle)
{
    return {{partnerField, partnerTitle, true, 160},
            {u"ywdh"_s, u"业务单号"_s, true, 130},
            {u"ywrq"_s, u"业务日期"_s, true, 90},
            {u"zdy"_s, u"制单员"_s}};
}

DataGrid* takeOverListGrid(QWidget* parent, const QString& name, bool striped)
{
    auto* grid = new DataGrid(parent);
    grid->setObjectName(name);
    if (striped) grid->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));
    return grid;
}

TakeOverChoiceRadios::TakeOverChoiceRadios(QWidget* page, const std::vector<TakeOverChoice>& choices)
    : choices_(choices), layout_(new QHBoxLayout)
{
    for (const TakeOverChoice& choice : choices) {
        auto* radio = new QRadioButton(choice.caption, page);
        radio->setObjectName(choice.name);
        radios_.push_back(radio);
        layout_->addWidget(radio);
    }
    layout_->addStretch(1);
    radios_.front()->setChecked(true);
}

void TakeOverChoiceRadios::applyRights()
{
    bool checkedLost = false;
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        if (choices_[i].right.isEmpty() || hasRight(choices_[i].right)) continue;
        checkedLost = checkedLost || radios_[i]->isChecked();
        radios_[i]->setChecked(false);
        radios_[i]->setEnabled(false);
    }
    if (!checkedLost) return;
    for (QRadioButton* radio : radios_) {
        if (!radio->isEnabled()) continue;
        radio->setChecked(true);
        break;
    }
}

const std::vector<VoucherState>& TakeOverChoiceRadios::chosenStates() const
{
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < choices_.size(); ++i)
        if (radios_[i]->isChecked() && radios_[i]->isEnabled()) chosen = i;
    return choices_[chosen].states;
}

std::optional<Row> takeOverVoucher(Database& db, const UserContext& context, const TakeOverTarget& target,
                                   const QString& current, const QString& chosen)
{
    const Binds key{{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, chosen}};
    const auto read = [&] {
        return db.rows(u"SELECT * FROM "_s + voucherFamily(target.family).header + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s, key);
    };
    const auto before = read();
    if (before.empty()) return std::nullopt;
    VoucherOpenLock lock(db, context, target.family);
    if (!lock.takeForTakeOver(chosen, before.front().value(voucherFamily(target.family).partner).toString())) return std::nullopt;

    // Read again under the lock: changed meanwhile, it is not reopened.
    const auto now = read();
    const auto state = now.empty() ? std::nullopt : voucherStateOf(now.front().value(u"rk_bs"_s).toString());
    if (!state || std::find(target.states.begin(), target.states.end(), *state) == target.states.end()) {
        if (chosen != current) lock.release(chosen);
        ShowMessageKind(target.changedText(chosen), u"1"_s);
        return std::nullopt;
    }
    if (chosen != current) {
        runInTransaction(db, [&] {
            lock.release(current);
            dropPlaceholderHeader(db, context, voucherFamily(target.family).header, current);
        });
    }
    return now.front();
}

}  // namespace axle::vouchers
