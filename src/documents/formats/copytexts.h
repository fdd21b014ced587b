#pragma once
// Copy texts ("Példányszövegek"): coded, translated texts kept per voucher prefix group;
// a prefix lists the ones its printed copies carry. The list (`Tcopy_text_frm`) shows
// the copy texts of one group, lets users with the right "copy_text_edit" create,
// change, delete and restore them, and serves the prefix editor as a chooser; the
// dialog (`Tcopy_text_insupd_frm`) edits one.

#include "controls/zform.h"

#include <QList>
#include <QVariantMap>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataSource;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tcopy_text_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcopy_text_frm(QWidget *owner = nullptr);
    ~Tcopy_text_frm() override;

    QComboBox *dbc_group = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QCheckBox *cb_deleted = nullptr;
    QPushButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_log = nullptr, *b_list = nullptr,
                *b_choose = nullptr, *b_close = nullptr;

    int currentId = 0;
    int openingId = 0;
    int groupId = 0;
    bool newAllowed = true;
    bool changeAllowed = true;
    QString chosenCode, chosenDescription, chosenGroupName;

    void Refresh();
    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_logClick();
    void b_listClick();
    // The fields of the current row (lower-case names; empty when none).
    QVariantMap CurrentRow() const;
    // The fields of a row of the view.
    QVariantMap RowAt(int viewRow) const;
    // Makes the view row whose copy text has that id current; false when none has.
    bool LocateId(int copyTextId);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rowChanged();
    void groupChanged();
    void updateButtons();
    // Locks the current row for a change; false (nothing to do) when another user holds it.
    bool lockCurrent();
    void unlockCurrent();
    std::unique_ptr<TZRpcClientDBQuery> m_list;
    std::unique_ptr<TDataSource> m_source;
    bool m_refreshing = false;
    int m_preparedLanguage = 0;
};

// The list with no copy text given, new and changes allowed, no group.
void ShowCopyTexts();
// The list as a chooser: the chosen copy text's id (with its code, description and
// group name), or the given id with empty texts when the user left without choosing.
int ChooseCopyText(int copyTextId, bool newAllowed, bool changeAllowed, QString &code, QString &description,
                   QString &groupName, int &prefixGroupId);

class Tcopy_text_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcopy_text_insupd_frm(QWidget *owner = nullptr);

    QLineEdit *e_description = nullptr, *e_code = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QComboBox *dbc_group = nullptr;
    QCheckBox *cb_price_not_visible = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;

    int copyTextId = 0;
    int languageId = 1;
    int mode = 0; // 0 new, 1 modify
    int newId = 0;
    void Prepare(int groupId, bool priceNotVisible, const QString &memo, const QString &description, const QString &code);
    void b_okClick();
};

// mode 0 new, 1 modify; true when saved (newId: the saved copy text's id).
bool EditCopyText(int copyTextId, int languageId, int mode, int &newId, bool priceNotVisible, int groupId,
                  const QString &memo, const QString &description, const QString &code);

