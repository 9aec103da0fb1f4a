#include "shell/MainPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace axle {

namespace {

QString kindCode(PictureKind kind) { return kind == PictureKind::Picture ? QStringLiteral("1") : QStringLiteral("2"); }

// The workstation's newest row of the kind, or nothing.
std::optional<Row> newestRow(Database& db, const UserContext& context, PictureKind kind)
{
    const auto rows = db.rows(QStringLiteral("SELECT name, zt FROM FZ002 WHERE SOFT_ZFDMC = :tenant AND bs = :bs "
                                             "AND (c_name = :c_name OR c_ip = :c_ip) ORDER BY id DESC LIMIT 1"),
                              {{QStringLiteral("tenant"), context.TenantCode},
                               {QStringLiteral("bs"), kindCode(kind)},
                               {QStringLiteral("c_name"), context.WorkstationName},
                               {QStringLiteral("c_ip"), context.WorkstationIP}});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::optional<QPixmap> loadPixmap(const QString& file)
{
    QPixmap pixmap;
    if (!pixmap.load(file)) return std::nullopt;
    return pixmap;
}

void refreshPicture(MainPictureArea& area, Database& db, const UserContext& context, const QString& programFolder)
{
    const std::optional<Row> row = newestRow(db, context, PictureKind::Picture);
    if (!row) {
        area.clearPicture();
        return;
    }
    const auto picture = loadPixmap(pictureFilePath(programFolder, PictureKind::Picture, row->value("name").toString()));
    if (!picture) return;
    area.setPicture(*picture);
    if (const auto style = pictureStyleFromCode(row->value("zt").toString())) area.setPictureStyle(*style);
}

void refreshBackground(MainPictureArea& area, Database& db, const UserContext& context, const QString& programFolder)
{
    const std::optional<Row> row = newestRow(db, context, PictureKind::Background);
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
    try {
        refreshPicture(area, db, context, programFolder);
    } catch (const DbError&) {
    }
    try {
        refreshBackground(area, db, context, programFolder);
    } catch (const DbError&) {
    }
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
