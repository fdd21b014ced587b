#pragma once
// The fixed-asset register "Tárgyi eszközök": the search and the asset list, the asset
// card with its values as of a day, the keys, movements and accessories of the asset in
// the card, a new asset numbered from its group's prefix or after the greatest number,
// the card's save through TARGYI_FELIRAS_FEJ with its value rules and deleting or
// restoring an asset through TARGYI_TOROL. Opened modally from its menu item.

#include "base/decimal.h"
#include "controls/zform.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSource;
class TZDateEdit;
class TZDBGrid;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class TtargyiForm : public TZForm
{
    Q_OBJECT
public:
    explicit TtargyiForm(QWidget *owner = nullptr);
    ~TtargyiForm() override;

    // The descriptions of the "targyi" parameters that are 0 or empty (none: complete).
    static QStringList MissingParameters();

    // The register's routines, also run by its buttons and keys.
    void frissit();
    void tetelek_be();
    void sor_to_panel();
    void nullaz();
    void panelok_enable(bool search, bool list, bool card, bool keys, bool movements, bool accessories);
    void adatok_enged(bool hasMovements);
    bool fej_ir();
    // The group, cost-centre and site boxes of the search and the card.
    void fillLookups();
    void ujbizbtnClick();
    void modositbtnClick();
    void szerkesztfelirbtnClick();
    void szerkeszmegsembtnClick();
    void btnTorlesClick();
    void torolBitBtnClick();

    // Protocol page: the placement's user, address, purpose, duration, signer and day; the
    // activation's two signers and day.
    QLineEdit *haszn = nullptr, *cim = nullptr, *cel = nullptr, *ido = nullptr, *alairo = nullptr,
              *alairo1 = nullptr, *alairo2 = nullptr;
    TZDateEdit *date_jegyz = nullptr, *date_jegyz2 = nullptr;
    QPushButton *printPlacement = nullptr, *printActivation = nullptr;

    // The asset in the card (0 for a new one) and the invoice items handed over.
    qint64 assetId = 0;
    QStringList invoiceItems;
    QString defaultActivation;
    qiro::Decimal defaultValue;

    QTabWidget *Targyik = nullptr;
    // Search page.
    QLineEdit *eAzonTol = nullptr, *eAzonIg = nullptr, *eNevSzuro = nullptr;
    QComboBox *cbCsopSzuro = nullptr, *cbKtgSzuro = nullptr, *cbTelepSzuro = nullptr;
    TZDateEdit *eAktTol = nullptr, *eAktIg = nullptr, *eKivTol = nullptr, *eKivIg = nullptr, *eRefDatum = nullptr;
    QCheckBox *cbToroltek = nullptr, *cbCsakBrutto = nullptr, *cbKivezetettNelkul = nullptr;
    QPushButton *keresButton = nullptr, *torolBitBtn = nullptr, *ujbizbtn = nullptr, *modositbtn = nullptr,
                *btnTorles = nullptr, *btn_lista = nullptr, *btn_karton = nullptr, *kilepbtn = nullptr,
                *bt_mezok = nullptr, *aktPeriod = nullptr, *kivPeriod = nullptr, *bt_feltetel = nullptr,
                *felt_ment = nullptr, *btn_leltar = nullptr;
    // The asset list: a view whose layout the saved criteria keep.
    TZcxGrid *targyigridBox = nullptr;
    TZcxGridDBTableView *targyigrid = nullptr;
    // Card page.
    QLineEdit *eAzonosito = nullptr, *eMegnevezes = nullptr, *eLeltszam = nullptr, *eMennyiseg = nullptr,
              *eEgysegar = nullptr, *eEbrutto = nullptr, *eBrutto = nullptr, *eNetto = nullptr, *eHalmecs = nullptr,
              *eEvesecs = nullptr, *eTnetto = nullptr, *eThalmecs = nullptr, *eTevesecs = nullptr,
              *eMaradvert = nullptr, *eBszamla = nullptr, *eGyariSzam = nullptr, *eMegjegyzes = nullptr,
              *eFejlTartertek = nullptr;
    // The consolidated values, shown only under the accounting flag "targyi_konsz".
    QLineEdit *eKonszHalmecs = nullptr, *eKonszEvesecs = nullptr, *eKonszNetto = nullptr;
    bool consolidated = false;
    QComboBox *cbTelep = nullptr, *cbCsoport = nullptr, *cbKoltseghely = nullptr, *cbAllapot = nullptr,
              *cbDolgozo = nullptr, *cbProject = nullptr, *cbRendeles = nullptr, *cbKsh = nullptr;
    // Manufacture, warranty, delivery and inspection; manufacturer code, who put the asset
    // into service, the sales invoice, the VTSZ-BTO code and the inspection frequency (days).
    TZDateEdit *eGyartDat = nullptr, *eGaranciaV = nullptr, *eSzallDat = nullptr, *eUkarbDat = nullptr;
    QLineEdit *eGyartOrsz = nullptr, *eGyartoNev = nullptr, *eEszamla = nullptr, *eItjBto = nullptr,
              *eKarbGyak = nullptr;
    // The supplier: the accounting partner's name, its id kept behind it (0: none chosen).
    QLineEdit *eSzallito = nullptr;
    int supplierId = 0;
    TZDateEdit *eUzhelyDat = nullptr, *eLeltdat = nullptr, *eFejlTarttol = nullptr, *eFejlTartig = nullptr;
    QCheckBox *cbTartErt = nullptr, *cbFejlTart = nullptr;
    QPushButton *szerkesztfelirbtn = nullptr, *szerkeszmegsembtn = nullptr;
    QWidget *cardPage = nullptr, *cardButtons = nullptr, *searchPanel = nullptr, *listButtons = nullptr;
    // The other pages: the asset's keys, movements and accessories.
    TZDBGrid *kulcsgrid = nullptr, *forggrid = nullptr, *tartgrid = nullptr;
    // The key editor.
    QWidget *keyPanel = nullptr;
    QComboBox *cbLeirasimod = nullptr, *cbLeirasimodAdo = nullptr;
    QLineEdit *eKulcs = nullptr, *eTorvkulcs = nullptr, *eKezeloNev = nullptr;
    TZDateEdit *eMikortol = nullptr, *eLejDatum = nullptr, *eTorvlejDatum = nullptr, *eFelvDatum = nullptr;
    // The consolidated rate and expiry, shown only with the consolidated kind.
    QLineEdit *eKonszKulcs = nullptr;
    TZDateEdit *eKonszLejDatum = nullptr;
    QPushButton *ujkulcs = nullptr, *kulcsmod = nullptr, *kulcstorl = nullptr, *kulcsir = nullptr,
                *kulcsnem = nullptr;
    void ujkulcsClick();
    void kulcsmodClick();
    void kulcstorlClick();
    void kulcsirClick();
    void kulcsnemClick();
    // The movement editor.
    QWidget *movePanel = nullptr;
    QComboBox *cbMozgas = nullptr;
    // The accessory a transfer moves, shown only for the transfer kinds.
    QComboBox *cbTart = nullptr;
    QLabel *lTart = nullptr;
    QLineEdit *eForgErtek = nullptr, *eErtekcsokk = nullptr, *eTertekcsokk = nullptr, *eForgKezelo = nullptr;
    // The movement's consolidated depreciation, shown only with the consolidated kind.
    QLineEdit *eKonszEcs = nullptr;
    TZDateEdit *eDatumtol = nullptr, *eDatumig = nullptr;
    QPushButton *ujforg = nullptr, *forgmod = nullptr, *fogrtorl = nullptr, *forgir = nullptr, *forgnem = nullptr;
    void ujforgClick();
    void forgmodClick();
    void forgirClick();
    void fogrtorlClick();
    void forgnemClick();
    // The accessory editor.
    QWidget *accPanel = nullptr;
    QLineEdit *eSorszam = nullptr, *eTartNev = nullptr, *eBizSzam = nullptr, *eTartErtek = nullptr,
              *eTartEcs = nullptr, *eTartTecs = nullptr, *eMuszaki = nullptr;
    // The accessory's consolidated depreciation, shown only with the consolidated kind.
    QLineEdit *eTartKonszEcs = nullptr;
    TZDateEdit *eTartUzhely = nullptr;
    QCheckBox *cbTartTorolve = nullptr;
    QPushButton *ujtart = nullptr, *tartmod = nullptr, *tarttorl = nullptr, *tartir = nullptr, *tartnem = nullptr;
    void ujtartClick();
    void tartmodClick();
    void tarttorlClick();
    void tartirClick();
    void tartnemClick();

    std::unique_ptr<TZRpcClientDBQuery> targyiq, tkulcs, tforg, tartozekq;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildSearchPage();
    void buildCardPage();
    void buildKeyPage();
    void buildMovementPage();
    void buildAccessoryPage();
    void buildProtocolPage();
    void showAccessory();
    void clearAccessory();
    void accessoryButtons();
    bool writeInvoiceItems(bool existedBefore);
    void movementButtons();
    void movementDateLeft();
    void showMovement();
    void clearMovement();
    void movementKindChosen();
    void askTransferAsset();
    void accessoryChosen();
    bool transferAccessory(qint64 kind);
    bool writeMovement(int depth);
    // A movement of the kind with the value on the day, written as the editor writes it.
    bool writeActivation(qint64 kind, qiro::Decimal value, const QVariant &day);
    // The card's save while several assets are chosen: the filled fields onto each.
    bool saveChosenAssets();
    bool m_bulk = false;
    void showKey();
    void clearKey();
    void keyButtons();
    bool currentKeyIsLast();
    void methodLeft(QComboBox *method, QLineEdit *rate, TZDateEdit *expiry);
    void rateLeft(QLineEdit *rate, TZDateEdit *expiry);
    void keyStartLeft();
    int methodYears(const QComboBox *method) const;
    QDate assetDepreciatedTo() const;
    void openItemLists();
    void closeItemLists();
    void groupLeft();
    void amountLeft(QLineEdit *edit);
    void siteLeft();
    bool hasMovements() const;
    QString identifierProposal() const;
    bool m_searching = false;
    bool m_noSearchAfterSave = false;
    // The card's own save, which writes the activation from the accessories' total.
    bool m_saveFromCard = false;
    void supplierLeft();
    // More than one asset chosen in the list.
    bool severalSelected() const;
    // The data set positions of the chosen rows of the list.
    QList<int> selectedPositions() const;
    // The saved criteria of the window: the list's layout (group 300).
    void saveLayout();
    void loadLayout();
    bool applyLayout(const QString &setId);
    void printInventory();
    bool m_cancelling = false;
    // A field check sends the focus back: the Enter that left the field stays there.
    void refocus(QWidget *field);
    bool m_refocus = false;
    qint64 m_keyId = 0;
    // The movement being modified (0: a new one), and the other asset of a transfer.
    qint64 m_moveId = 0;
    qint64 m_otherAsset = 0;
    bool m_modifying = false;
    qint64 m_accId = 0;
    QString m_keyCostCentre;
    // The key's worker and share, kept through a modification.
    QVariant m_keyWorker;
    QString m_keyShare;
    QString m_prefix;
    qint64 m_prefixNum = 0;
    std::unique_ptr<TDataSource> m_listSource, m_keySource, m_moveSource, m_accSource;
};

// "Melyik tárgyi eszközre rakja": the lookup of every asset but the given one; the
// argument becomes the chosen asset's id, 0 when none was chosen.
class TmasikForm : public TZForm
{
    Q_OBJECT
public:
    TmasikForm(QWidget *owner, qint64 except);
    QComboBox *lookup = nullptr;
    QPushButton *okBtn = nullptr;
};
void ChooseOtherAsset(QWidget *owner, qint64 &asset);

// The menu's "&Rögzítés": the register with no invoice items, no date and value 0.
void OpenAssetRegister();
// The register for those invoice items (tray invoice item ids), activation date text and
// default value; nothing opens while a "targyi" parameter is missing.
void ShowAssetRegister(const QStringList &invoiceItems, const QString &activationDate, qiro::Decimal value);
// "targyi szamlak": the booked invoice items of asset titles not yet accessories.
void ShowAssetInvoices(QWidget *owner);
// "&Feladás lista": the assets' value changes and depreciation of a period, and their posting.
void ShowAssetPostingList(QWidget *owner);
// "&Havi érték változás lista": the assets' movement rows with signed amounts by a search.
void OpenMonthlyDepreciationList();
// The value change list opened by a depreciation run: its depreciation rows up to the
// day (mode 'P': the trial table's), within the identifier bounds.
void ShowMonthlyDepreciationList(QWidget *owner, QChar mode, const QDate &day, const QString &from,
                                 const QString &to, int group);
// The asset card as of the day ("yyyy.MM.dd"; the server's date when empty), with the
// accessories when asked; false when the asset has no card (no movement, site or group).
bool PrintAssetCard(QWidget *owner, qint64 assetId, QChar mode, bool accessories, const QString &dateText);
// The placement (kind "k") or activation protocol of the asset on the day, with the signer,
// the second text (duration, or the first signer), purpose, address and user; false when
// the asset is not found.
bool PrintAssetHandoverProtocol(QWidget *owner, qint64 assetId, QChar mode, const QDate &date, const QString &signer,
                                const QString &second, const QString &purpose, const QString &address,
                                const QString &user, const QString &kind);
// "Tárgyi eszközök": the assets' values as of a day.
void ShowAssetList(QWidget *owner);
// "Értékcsökkenés számítás".
void ShowDepreciationCalculation(QWidget *owner);
void RegisterFixedAssets();
