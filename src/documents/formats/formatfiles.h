#pragma once
// Pictures and files of print formats: the picture store "Bitmap képek tárolása"
// (`Tpicture_frm`), from which layout labels take pictures by name and into which
// pictures are uploaded ("bmp/" and the name in the server's file store); the list of
// the codes of one language version of a format (`Tbiz_files_frm`), each mapping a
// code, per brand and site, to a picture or a rich text; and its edit dialog
// (`Tbiz_files_insupd_frm`).

#include "controls/zform.h"

#include <QList>
#include <QVariantMap>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TZComboEdit;

class Tpicture_frm : public TZForm
{
    Q_OBJECT
public:
    // In choose mode the "Ok" button shows and the closing button cancels.
    explicit Tpicture_frm(QWidget *owner = nullptr, bool chooseMode = false);
    ~Tpicture_frm() override;

    QTableWidget *grid = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_ok = nullptr, *b_close = nullptr;

    int currentId = 0;
    void Refresh();
    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();
    // The row of the current picture (empty when none).
    QVariantMap CurrentRow() const;
    // Makes the picture of that name current; false when the list has none.
    bool LocateName(const QString &name);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void rowChanged();
    // Asks for a picture file and stores it under the name (a new entry gets its row
    // first); false when no file was chosen.
    bool uploadPicture(const QString &name, bool newEntry);
    QList<QVariantMap> m_rows;
    bool m_refreshing = false;
    bool m_chooseMode = false;
    bool m_opened = false;
};

// The picture store in choose mode on the given name: the chosen picture's name, or
// the empty text.
QString ChooseFormatPicture(const QString &pictureName);

class Tbiz_files_frm : public TZForm
{
    Q_OBJECT
public:
    // typeFilter 'P' or 'R' lists only that type; a null character lists both.
    Tbiz_files_frm(int formLangId, const QString &title, QChar typeFilter, bool withChoose, QWidget *owner = nullptr);

    QLineEdit *e_form_name = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_ok = nullptr, *b_close = nullptr;

    int formLangId = 0;
    QChar typeFilter;
    QString currentCode;
    void Refresh();
    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();
    QVariantMap CurrentRow() const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void rowChanged();
    QList<QVariantMap> m_rows;
    bool m_refreshing = false;
    bool m_withChoose = false;
};

// The format's file list; with the choose button, OK gives the chosen row's code back.
bool ChooseFormatFile(int formLangId, const QString &title, QChar typeFilter, bool withChoose, QString &code);

class Tbiz_files_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tbiz_files_insupd_frm(QWidget *owner = nullptr);

    QLineEdit *e_code = nullptr;
    QLabel *l_brand = nullptr, *l_site = nullptr;
    QComboBox *dbc_brand = nullptr, *dbc_site = nullptr;
    TZComboEdit *e_name = nullptr;
    QLineEdit *e_form_name = nullptr;
    QButtonGroup *rg_type = nullptr;
    QRadioButton *rb_picture = nullptr, *rb_rtf = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;

    int formLangId = 0;
    int mode = 0; // 0 new, 1 modify
    // Prepares the controls for the mode and the given values.
    void Prepare(int brandId, int siteId, QChar type, const QString &code, const QString &name);
    // Opens the chooser of the chosen type at the typed text.
    void ChooseName();
    void b_okClick();
    QString ChosenName() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_brandEditable = false;
};

// mode 0 new, 1 modify; on OK code and name are the stored ones.
bool EditFormatFile(int formLangId, int brandId, int siteId, int mode, const QString &title, QChar type,
                    QString &code, QString &name);

// The chooser of the stored rich texts (its register belongs to another area and
// fills this in when it starts): the chosen name, or the empty text.
using TRtfFileChooser = std::function<QString(const QString &startName)>;
TRtfFileChooser &RtfFileChooser();
// The chooser when one is there; otherwise the "not available" message and nothing.
QString ChooseRtfFile(const QString &startName);
