#pragma once
// The discount group dialog: code, description and memo in the user's language, the
// validity, and (with checklists) the electronic-checklist promotion with its picture in
// the server's file store ("evhc/PROMOPIC_<group id>.jpg").

#include "controls/zform.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class TZButton;
class TZDateEdit;

struct TDiscountHeadValues
{
    int id = 0;
    int langId = 0;
    int mode = 0; // 0 new, 1 modify, 2 view
    QString code, description, memo;
    QDate validFrom, validTo;
    bool promo = false, picture = false;
    int checklistId = 0, checklistItemId = 0;
};

class TEditDiscountHeadDlg : public TZForm
{
    Q_OBJECT
public:
    explicit TEditDiscountHeadDlg(const TDiscountHeadValues &values, QWidget *owner = nullptr);

    QWidget *p_fields = nullptr;
    QLineEdit *e_code = nullptr, *e_description = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    TZDateEdit *de_valid_from = nullptr, *de_valid_to = nullptr;
    QCheckBox *cb_promo = nullptr, *cb_picture = nullptr;
    QGroupBox *gb_promo = nullptr;
    QComboBox *cmb_checklist = nullptr, *cmb_item = nullptr;
    TZButton *b_upload = nullptr, *b_test = nullptr, *b_ok = nullptr, *b_cancel = nullptr;

    // The id the write gave (a new group's from the server).
    int GroupId() const { return m_v.id; }
    // Where "Test" puts the downloaded picture.
    QString PictureLocalPath() const;
    void b_okClick();
    void b_uploadClick();
    void b_testClick();

private:
    void loadChecklists();
    void loadItems(int checklistId);
    void promoToggled(bool on);
    bool duplicated(const QString &sql, const QString &value) const;
    static QString pictureName(int id);

    TDiscountHeadValues m_v;
    bool m_checklists = false;
};

// Returns whether a write took place; groupId gets the written group's id.
bool EditDiscountHead(const TDiscountHeadValues &values, int &groupId, QWidget *owner = nullptr);
