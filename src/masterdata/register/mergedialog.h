#pragma once
// The merge dialog of a register ("Összevezetés"): the record that stays ("Megmaradó",
// read-only) and the record that disappears ("Törlendő", picked with the register's
// chooser, or from a drop-down of the register's records with the chooser beside it),
// the common checks, the register's own checks and its merge procedure (pNEW_ID the
// surviving id, pOLD_ID the other). A refusal of the procedure with code -20900 is shown
// and keeps the dialog open.

#include "controls/zform.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <QList>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TDataSource;
class TZButton;
class TZDBLookupComboBox;
class TMasterMergeDialog;

namespace qiro::masterdata {

struct TMergeDef
{
    QString objectName; // "tax_concatenate_frm"
    QString procedure;  // "CONCATENATE_TAXCODE"
    // Picks the record to remove: from the id chosen so far and the text typed; gives
    // back the chosen id (0: none) and fills the dialog's source texts and values.
    std::function<int(TMasterMergeDialog &, int sourceId, const QString &typed)> chooseSource;
    // The register's own conditions after the common ones; false refuses (the hook
    // shows the message).
    std::function<bool(TMasterMergeDialog &)> check;
    // The procedure's parameters where they are not pNEW_ID and pOLD_ID (a general
    // merge that also names the table and its key).
    std::function<QList<QPair<QString, QVariant>>(TMasterMergeDialog &)> procedureParams;
    // Server refusals the dialog shows with a text of its own and stays open: the error
    // code, the text id and its default ("%s" takes the server's message).
    struct TErrorText
    {
        int code = 0, textId = 0;
        QString text;
    };
    QList<TErrorText> errorTexts;
    // Where the record to remove is chosen from a drop-down of every record: the
    // lookup list, its key and shown fields. The chooser's button ("&---") then sets the
    // drop-down; without a list the record's code is typed or chosen.
    std::function<TDataSource *()> sourceList;
    QString sourceKeyField, sourceListField;
    // The boxes' captions where the register names them (0: "Megmaradó", "Törlendő").
    int targetCaptionId = 0, sourceCaptionId = 0;
    QString targetCaption, sourceCaption;
};

// Opens the dialog modally; true when the two records were merged.
bool RunMergeDialog(const TMergeDef &def, int targetId, const QString &targetCode, const QString &targetText,
                    const std::function<TMasterMergeDialog *(QWidget *owner)> &create = {});

} // namespace qiro::masterdata

class TMasterMergeDialog : public TZForm
{
    Q_OBJECT
public:
    TMasterMergeDialog(const qiro::masterdata::TMergeDef &def, QWidget *owner);

    QLineEdit *ceTarget = nullptr;
    QPlainTextEdit *mTarget = nullptr;
    QLineEdit *ceSource = nullptr;
    QToolButton *ceSourceButton = nullptr;
    QPlainTextEdit *mSource = nullptr;
    // The drop-down of the records to remove (only with a source list).
    TZDBLookupComboBox *dbcSource = nullptr;
    TZButton *bOk = nullptr;
    TZButton *bCancel = nullptr;

    int targetId = 0;
    int sourceId = 0;
    // Values the register's hooks read and keep (the rows' flags, rates ...).
    QVariantMap target;
    QVariantMap source;

    void ceSourceButtonClick();
    void ceSourceExit();
    void bOkClick();
    // Shows the refusal and focuses the source.
    bool Refuse(int textId, const QString &text);

private:
    qiro::masterdata::TMergeDef m_def;
    bool m_choosing = false;
};
