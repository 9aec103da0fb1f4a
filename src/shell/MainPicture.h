#pragma once

// The main window's picture and background texture, chosen per workstation:
// the area that shows them, the reload that picks the workstation's newest
// FZ002 rows, and the recording of a chosen image file.
//
//     auto* area = new MainPictureArea(this);
//     setCentralWidget(area);
//     ...
//     refreshMainPicture(*area, Data().Conn(), userContext(), programFolder());

#include "common/UserContext.h"
#include "platform/Database.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>

namespace axle {

class ReadBatch;

// How the picture sits over the texture (FZ002.zt "1" to "5").
enum class PictureStyle { Centred, TopLeft, Filled, Stretched, Tiled };

// The style a zt code stands for; nothing for any other code.
std::optional<PictureStyle> pictureStyleFromCode(const QString& zt);

class MainPictureArea : public QWidget {
    Q_OBJECT
public:
    explicit MainPictureArea(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    void clearPicture() { setPicture(QPixmap()); }
    const QPixmap& picture() const { return picture_; }

    void setPictureStyle(PictureStyle style);
    PictureStyle pictureStyle() const { return style_; }

    // The texture, tiled over the whole area under the picture.
    void setBackground(const QPixmap& texture);
    const QPixmap& background() const { return background_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QPixmap background_;
    PictureStyle style_ = PictureStyle::Centred;
};

// A window picture (FZ002.bs "1", files "QJTP" + name) or a background
// texture (bs "2", files "BJTP" + name).
enum class PictureKind { Picture, Background };

// Where the image of that kind and name lives: the Picture folder of the
// program folder, the prefix and the name's last part (a name never reaches
// outside the folder).
QString pictureFilePath(const QString& programFolder, PictureKind kind, const QString& name);

// The main window's reload of its picture and texture: the newest row of the
// tenant of each kind whose c_name is the workstation's name or whose c_ip is
// its address. No picture row clears the picture; no texture row keeps the
// texture; a zt outside "1" to "5" keeps the style. Failures (database,
// missing or unreadable files) leave the area as it was.
void refreshMainPicture(MainPictureArea& area, Database& db, const UserContext& context,
                        const QString& programFolder);
// The same read among others that go to the server with it (the area
// outlives the batch's run); a failure is the batch's.
void refreshMainPicture(ReadBatch& batch, MainPictureArea& area, const UserContext& context,
                        const QString& programFolder);

// Records a chosen image for this workstation: copies it into the Picture
// folder under its prefixed name unless a file of that name is already there
// (which then stands), and adds the FZ002 row (zt only for a picture).
// Throws DbError; the copy has happened by then.
void storeWindowPicture(Database& db, const UserContext& context, const QString& programFolder,
                        PictureKind kind, const QString& sourceFile, const QString& zt = QString());

}  // namespace axle
