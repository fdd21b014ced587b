#pragma once
// The option catalogue's dialogs: the option edit dialog ("Széria, Extra, Szín/kárpit
// karbantartás": code, name, second code, related extra, note, EOC/DOE/VISTA codes, kind) and
// the package item chooser that puts one option of the catalogue into a package.

#include "controls/zform.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QLabel;
class TDataSource;
class TZComboEdit;
class TZMemTable;
class TZcxGridDBTableView;

struct TNcarOptionEdit
{
    QString name, note, kind, vistaName, doeCode, eocCode, code2, code;
    int relatedExtraId = 0;
};

class TfrmNcarExtraInsUpd : public TZForm
{
    Q_OBJECT
public:
    TfrmNcarExtraInsUpd(QWidget *owner, const TNcarOptionEdit &values);

    QLineEdit *eCode, *eName, *eCode2, *eEoc, *eDoe, *eVista;
    QLabel *lbCode, *lbCode2;
    TZComboEdit *cmbeRelatedExtra;
    QPlainTextEdit *mNote;
    QRadioButton *rbKind[4];
    QPushButton *btnOk, *btnCancel;

    TNcarOptionEdit Values() const;
    // The kind letter of a radio item, and the item a letter opens with.
    static QString KindOfItem(int item, bool colourTrimCombination);
    static int ItemOfKind(const QString &kind);

private:
    void kindChanged();
    void chooseExtra();
};

// The dialog over the values; true (and the values changed) when closed with OK.
bool EditNcarOption(QWidget *owner, TNcarOptionEdit &values);

class TfrmNcarTypePackage : public TZForm
{
    Q_OBJECT
public:
    // The rows offered are a copy of the catalogue list's.
    TfrmNcarTypePackage(QWidget *owner, TZMemTable *rows, int packageId);
    ~TfrmNcarTypePackage() override;

    TZcxGridDBTableView *tvItems;
    TZMemTable *mdItems;
    TDataSource *dsItems;
    QPushButton *btnAdd;

    void btnAddClick();

private:
    int m_packageId;
};

void ShowNcarTypePackage(QWidget *owner, TZMemTable *rows, int packageId);
