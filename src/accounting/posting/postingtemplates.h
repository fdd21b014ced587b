#pragma once
// The posting templates ("Kontírozások"): the register of the template heads, which also
// serves as the template chooser of the own miscellaneous documents, the head window with
// the template's rows, and the row window with its debit and credit account and their
// dimension values. Deleting marks a record; restoring takes the mark back.

#include "accounting/common/accountingservices.h"

#include <QDate>
#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TDimensionPanel;
class TZDBGrid;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;

class Tkontirfrom : public QDialog
{
    Q_OBJECT
public:
    explicit Tkontirfrom(QWidget *owner = nullptr, bool chooseMode = false);
    ~Tkontirfrom() override;

    // "I" new head, "U" modify, "S" view: the mode of the head window it opens.
    QString Mode;
    int CurrentId = 0;
    bool ChooseMode = false;
    // The log: "E" the change log, "L" the live templates; its period (null: open) and the
    // list options (line guide, "&Adatfelvitelt ne listázza", all items).
    QString LogKind = QStringLiteral("E");
    QDate LogFrom, LogTo;
    bool LineGuide = false, NoDataEntry = false, ListAll = false;

    TZDBGrid *fokszgr = nullptr;
    QPushButton *btnFelvitel = nullptr, *btnModositas = nullptr, *btnLeker = nullptr, *btnTorles = nullptr,
                *btnBezaras = nullptr, *btnMegfelelo = nullptr, *btnShowLog = nullptr, *BitBtn1 = nullptr;
    QCheckBox *cbxToroltekis = nullptr;
    QLabel *lblHint = nullptr;
    TZRpcClientDBQuery *kontq() const { return m_kontq.get(); }

    // Reads the list again and stands on the current template id (when it is listed).
    void frissit();
    void btnFelvitelClick();
    void btnModositasClick();
    void btnLekerClick();
    void btnTorlesClick();
    void dstcsopDataChange();
    // "Eseménynapló": the period and the list options asked, then the log printed.
    void btnShowLogClick();
    // "&Lista": the live templates printed at once.
    void BitBtn1Click();
    // The id of the row the list stands on (0 for none).
    int RowId() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openHead(const QString &mode);
    std::unique_ptr<TZRpcClientDBQuery> m_kontq;
    std::unique_ptr<TDataSource> m_source;
};

// The change log of the templates, or the list of the live ones, as the register's
// settings say; shown through the print and export of its grid.
class Tfrm_Kont_Log : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Kont_Log(Tkontirfrom *reg);
    ~Tfrm_Kont_Log() override;
    TZDBGrid *grid = nullptr;
    TZRpcClientDBQuery *logq() const { return m_log.get(); }
    void Preview();

private:
    Tkontirfrom *m_reg = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> m_log;
    std::unique_ptr<TDataSource> m_source;
};

class Tkont_fej_from : public QDialog
{
    Q_OBJECT
public:
    Tkont_fej_from(Tkontirfrom *reg, QWidget *owner = nullptr);
    ~Tkont_fej_from() override;

    // "I" new row, "U" change row: the mode of the row window.
    QString Mode;
    int RowToKeep = 0;

    QLineEdit *ebxMegnevezes = nullptr;
    QPushButton *btnFelir = nullptr, *btnMegsem = nullptr, *btnFelvitel = nullptr, *btnModositas = nullptr,
                *btnTorles = nullptr, *btnBezaras = nullptr;
    QCheckBox *cbToroltek = nullptr;
    TZDBGrid *grid = nullptr;
    TZRpcClientDBQuery *kontsor() const { return m_rows.get(); }

    void _setEnabled(bool enabled);
    void frissit();
    void btnFelirClick();
    void btnFelvitelClick();
    void btnModositasClick();
    void btnTorlesClick();
    // The head the register stands on (the one just written in new mode).
    int HeadId() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Tkontirfrom *m_reg = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

class Tfrmkontsor : public QDialog
{
    Q_OBJECT
public:
    Tfrmkontsor(const QString &mode, int headId, QWidget *owner = nullptr);
    ~Tfrmkontsor() override;

    QString Mode;
    int HeadId = 0, RowId = 0, DebitItemId = 0, CreditItemId = 0;
    TFokonyviSzamRec DebitAccount, CreditAccount;

    QLineEdit *eMegnevezes = nullptr, *eDatum = nullptr, *eRogzito = nullptr, *eMegjegyzes = nullptr,
              *tmeFokonyvi_szam = nullptr, *tebxfkvszam = nullptr, *kmeFokonyvi_szam = nullptr,
              *kebxfkvszam = nullptr;
    QComboBox *telep = nullptr;
    QPushButton *tbtn = nullptr, *kbtn = nullptr, *bbtnMegfelelo = nullptr, *bbtnMegsem = nullptr;
    TDimensionPanel *tsbDimenziok = nullptr, *ksbDimenziok = nullptr;

    // Shows the stored accounts of the row (by id, else the stored number) and their values.
    void LoadAccounts(int debitFkvId, const QString &debitNumber, int creditFkvId, const QString &creditNumber);
    void SetSite(const QString &site);
    void accountExit(bool debit);
    void bbtnMegfeleloClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild(bool debit);
    void writeItem(bool debit, int itemId);
    TZRpcClientDBSession *m_session = nullptr;
};

// The menu's "Kontírozások": the register for a user with either right, one at a time.
void ShowPostingTemplates();
// The chooser: true with the chosen template's id; false leaves the id unchanged.
bool ChoosePostingTemplate(int &templateId);
// Fills the chooser slot and the menu's opener.
void RegisterPostingTemplates();
