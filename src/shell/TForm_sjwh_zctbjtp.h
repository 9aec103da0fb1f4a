#pragma once

// The main-window picture window: chooses an image for the picture or for
// the background texture of this workstation, stores it in the Picture
// folder and records it in FZ002, and sets the picture's display mode.
// Every save reloads the main window.

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace axle {

enum class PictureKind;

class TForm_sjwh_zctbjtp : public QDialog {
    Q_OBJECT
public:
    explicit TForm_sjwh_zctbjtp(QWidget* parent = nullptr);

    QGroupBox* GroupPicture;
    QLineEdit* EditPicture;
    QPushButton* BtnChoosePicture;
    QPushButton* BtnSavePicture;
    QRadioButton* RadioCentred;    // "1"
    QRadioButton* RadioTopLeft;    // "2"
    QRadioButton* RadioFilled;     // "3"
    QRadioButton* RadioStretched;  // "4"
    QRadioButton* RadioTiled;      // "5"
    QPushButton* BtnSaveMode;

    QGroupBox* GroupBackground;
    QLineEdit* EditBackground;
    QPushButton* BtnChooseBackground;
    QPushButton* BtnSaveBackground;

    void BtnChoosePictureClick();
    void BtnSavePictureClick();
    void BtnSaveModeClick();
    void BtnChooseBackgroundClick();
    void BtnSaveBackgroundClick();

    // The mode of the selected radio, "1" to "5".
    QString selectedMode() const;

private:
    void chooseInto(QLineEdit* edit);
    void save(PictureKind kind, QLineEdit* edit, QPushButton* chooseButton, const QString& zt);
};

}  // namespace axle
