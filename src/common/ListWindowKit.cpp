#include "common/ListWindowKit.h"

#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "common/ListPrint.h"
#include "common/SearchCondition.h"
#include "platform/EngineErrors.h"
#include "platform/ReportRenderer.h"

#include <QDir>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>

namespace axle {

QToolButton* addToolButton(QHBoxLayout* bar, const QString& objectName, const QString& caption)
{
    auto* button = new QToolButton(bar->parentWidget());
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(56);
    bar->addWidget(button);
    return button;
}

SearchModeRadios addSearchModeRadios(QHBoxLayout* row, QWidget* parent)
{
    SearchModeRadios radios{new QRadioButton(QStringLiteral("精确查询"), parent),
                            new QRadioButton(QStringLiteral("模糊查询"), parent)};
    radios.exact->setObjectName(QStringLiteral("RadioButton_jq"));
    radios.fuzzy->setObjectName(QStringLiteral("RadioButton_mh"));
    (exactSearchPreset(userContext().Parameters) ? radios.exact : radios.fuzzy)->setChecked(true);
    row->addWidget(radios.exact);
    row->addWidget(radios.fuzzy);
    return radios;
}

Row currentGridRow(const DataGrid& grid, const QStringList& columns)
{
    Row row;
    for (const QString& column : columns) row.insert(column, grid.value(column));
    return row;
}

void printGridList(const QString& templateName, const DataGrid& grid, const QVariantMap& extra)
{
    if (!grid.isOpen() || grid.recordCount() == 0) return;
    printQueryList(templateName, {grid.sql(), grid.binds()}, extra);
}

void printQueryList(const QString& templateName, const BoundCondition& query, const QVariantMap& extra)
{
    ReportData data;
    data.parameters = companyReportParameters(userContext().Company);
    data.parameters.insert(extra);
    printTemplateList(templateName, data, [&](const ReportProgress&) {
        return runShowingErrors([&] {
            for (Row& row : Data().Conn().rows(query.text, query.binds)) data.rows.push_back(std::move(row));
        });
    });
}

bool runShowingErrors(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), QStringLiteral("3"));
        return false;
    }
}

void fillDictionaryCombo(QComboBox* combo, const QString& kind) { FillComboFromDictionary(Data().Conn(), combo, kind); }

bool confirmDelete() { return ShowMessageKind(QStringLiteral("1"), QString(), QStringLiteral("2")); }

}  // namespace axle
