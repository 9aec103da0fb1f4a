#include "shell/MainPicture.h"

#include "platform/ReadBatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace axle {

namespace {

QString kindCode(PictureKind kind) { return kind == PictureKind::Picture ? QStringLiteral("1") : QStringLiteral("2"); }

// The workstation's newest row of each kind (bs, name, zt), in one statement.
std::pair<QString, Binds> newestRowsRead(const UserContext& context)
{
    QStringList selects;
    Binds binds;
    for (const PictureKind kind : {PictureKind::Picture, PictureKind::Background}) {
        const QString k = kindCode(kind);
        selects << QStringLiteral(
                       "SELECT * FROM (SELECT bs, name, zt FROM FZ002 WHERE SOFT_ZFDMC = :tenant%1 "
                       "AND bs = :bs%1 AND (c_name = :c_name%1 OR c_ip = :c_ip%1) ORDER BY id DESC LIMIT 1) k%1")
                       .arg(k);
        binds.insert(QStringLiteral("tenant") + k, context.TenantCode);
        binds.insert(QStringLiteral("bs") + k, k);
        binds.insert(QStringLiteral("c_name") + k, context.WorkstationName);
        binds.insert(QStringLiteral("c_ip") + k, context.WorkstationIP);
    }
    return {selects.join(QStringLiteral(" UNION ALL ")), binds};
}

std::optional<Row> rowOfKind(const std::vector<Row>& rows, PictureKind kind)
{
    for (const Row& row : rows)
        if (row.value(QStringLiteral("bs")).toString() == kindCode(kind)) return row;
    return std::nullopt;
}

std::optional<QPixmap> loadPixmap(const QString& file)
{
    QPixmap pixmap;
    if (!pixmap.load(file)) return std::nullopt;
    return pixmap;
}

void refreshPicture(MainPictureArea& area, const std::vector<Row>& rows, const QString& programFolder)
{
    const std::optional<Row> row = rowOfKind(rows, PictureKind::Picture);
    if (!row) {
        area.clearPicture();
        return;
    }
    const auto picture = loadPixmap(pictureFilePath(programFolder, PictureKind::Picture, row->value("name").toString()));
    if (!picture) return;
    area.setPicture(*picture);
    if (const auto style = pictureStyleFromCode(row->value("zt").toString())) area.setPictureStyle(*style);
}

void refreshBackground(MainPictureArea& area, const std::vector<Row>& rows, const QString& programFolder)
{
    const std::optional<Row> row = rowOfKind(rows, PictureKind::Background);
    if (!row) return;
    const auto texture =
        loadPixmap(pictureFilePath(programFolder, PictureKind::Background, row->value("name").toString()));
    if (texture) area.setBackground(*texture);
}

}  // namespace

std::optional<PictureStyle> pictureStyleFromCode(const QString& zt)
{
    if (zt == QLatin1String("1")) return PictureStyle::Centred;
    if (zt == QLatin1String("2")) return PictureStyle::TopLeft;
    if (zt == QLatin1String("3")) return PictureStyle::Filled;
    if (zt == QLatin1String("4")) return PictureStyle::Stretched;
    if (zt == QLatin1String("5")) return PictureStyle::Tiled;
    return std::nullopt;
}

MainPictureArea::MainPictureArea(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainPicture"));
}

void MainPictureArea::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void MainPictureArea::setPictureStyle(PictureStyle style)
{
    style_ = style;
    update();
}

void MainPictureArea::setBackground(const QPixmap& texture)
{
    background_ = texture;
    update();
}

void MainPictureArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!background_.isNull()) painter.drawTiledPixmap(rect(), background_);
    if (picture_.isNull()) return;
    switch (style_) {
    case PictureStyle::Centred:
        painter.drawPixmap((width() - picture_.width()) / 2, (height() - picture_.height()) / 2, picture_);
        break;
    case PictureStyle::TopLeft:
        painter.drawPixmap(0, 0, picture_);
        break;
    case PictureStyle::Filled:
        // Scaled to cover the area with its proportions kept, from the top left.
        painter.drawPixmap(QPoint(0, 0), picture_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        break;
    case PictureStyle::Stretched:
        painter.drawPixmap(rect(), picture_);
        break;
    case PictureStyle::Tiled:
        painter.drawTiledPixmap(rect(), picture_);
        break;
    }
}

QString pictureFilePath(const QString& programFolder, PictureKind kind, const QString& name)
{
    const QString prefix = kind == PictureKind::Picture ? QStringLiteral("QJTP") : QStringLiteral("BJTP");
    return QDir(programFolder).filePath(QStringLiteral("Picture/") + prefix + QFileInfo(name).fileName());
}

void refreshMainPicture(MainPictureArea& area, Database& db, const UserContext& context, const QString& programFolder)
{
    ReadBatch batch(db);
    refreshMainPicture(batch, area, context, programFolder);
    try {
        batch.run();
    } catch (const DbError&) {
    }
}

void refreshMainPicture(ReadBatch& batch, MainPictureArea& area, const UserContext& context,
                        const QString& programFolder)
{
    const auto [sql, binds] = newestRowsRead(context);
    batch.add(sql, binds, [&area, programFolder](std::vector<Row> rows) {
        refreshPicture(area, rows, programFolder);
        refreshBackground(area, rows, programFolder);
    });
}

void storeWindowPicture(Database& db, const UserContext& context, const QString& programFolder, PictureKind kind,
                        const QString& sourceFile, const QString& zt)
{
    const QString name = QFileInfo(sourceFile).fileName();
    const QString target = pictureFilePath(programFolder, kind, name);
    QDir().mkpath(QFileInfo(target).path());
    if (!QFileInfo::exists(target)) QFile::copy(sourceFile, target);
    db.exec(QStringLiteral("INSERT INTO FZ002 (name, bs, zt, c_name, c_ip, SOFT_ZFDMC, sys_Code, sys_Name) "
                           "VALUES (:name, :bs, :zt, :c_name, :c_ip, :tenant, :code, :user)"),
            {{QStringLiteral("name"), name},
             {QStringLiteral("bs"), kindCode(kind)},
             {QStringLiteral("zt"), kind == PictureKind::Picture ? QVariant(zt) : QVariant()},
             {QStringLiteral("c_name"), context.WorkstationName},
             {QStringLiteral("c_ip"), context.WorkstationIP},
             {QStringLiteral("tenant"), context.TenantCode},
             {QStringLiteral("code"), context.CurrentUserCode},
             {QStringLiteral("user"), context.CurrentUserName}});
}

}  // namespace axle
