#pragma once
// "Mercedes GO vezérlőpult": the window through which the dealer drives the GO
// configurator. A connection page, one page per GO function code and a debug area; the
// portal session outlives the window (it is the bridge's), a GO window (dialog session)
// is closed by the opener. The start button opens a GO dialog for the page's function
// (or, for codes 15 to 17, asks the manufacturer's order services), the take-data button
// takes the finished configuration back and imports it as a quotation or an order.

#include "controls/zform.h"

#include <QVariant>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

// The GO settings of the run from the own site's GO dealer code and the terminal's
// profile (each kept as it is where the profile has none); the panel and the library
// test window read them.
void LoadGoSessionSettings();

// The widgets of one function page; a page has only those its functions use.
struct TGoFunctionPage
{
    QWidget *page = nullptr;
    int textId = 0;
    const char *caption = "";
    QLineEdit *baumuster = nullptr, *offerNumber = nullptr, *factoryOrderNo = nullptr,
              *factoryOrderVersion = nullptr, *goXmlFile = nullptr, *dealerOrderNo = nullptr,
              *destinationKey = nullptr, *orderDate = nullptr, *requestFrom = nullptr, *requestUntil = nullptr,
              *onlineCode = nullptr, *dateFrom = nullptr, *dateTo = nullptr, *customer = nullptr;
    QPushButton *customerButton = nullptr, *offerHelp = nullptr;
    int customerId = 0;
    // The key values of the offer-number and factory-order edits: what their pickers chose.
    QString offerKey, factoryKey;
    QCheckBox *srsds = nullptr, *newConfig = nullptr, *listAll = nullptr, *unfetched = nullptr, *vcsToGo = nullptr;
    QComboBox *classification = nullptr;
    QLineEdit *company = nullptr, *firstName = nullptr, *lastName = nullptr, *country = nullptr,
              *postcode = nullptr, *city = nullptr, *phone = nullptr, *fleetCode = nullptr;
    QPlainTextEdit *street = nullptr;
    QListWidget *factoryList = nullptr;
};

class Tfrm_mercedes_go_dialog : public TZForm
{
    Q_OBJECT
public:
    enum TPage
    {
        pOfferCreate,
        pOfferValidate,
        pOfferModify,
        pOfferFromOrder,
        pNationalStock,
        pStockOrder,
        pCustomerOrder,
        pMassOrder,
        pOrderModify,
        pRetrieveOrders,
        pOrderStatuses,
        pVcsCode,
        PageCount
    };

    Tfrm_mercedes_go_dialog(QWidget *owner, int openingCode);
    ~Tfrm_mercedes_go_dialog() override;

    // What the opener does before showing: settings, the caller's document, the page.
    void Prepare(const QVariant &document);
    bool Success() const { return m_success; }
    int CurrentCode() const { return m_currentCode; }
    static TPage PageOfCode(int code);

    bool CreateDialogSession(const QString &transaction, QVariant request);
    bool GetDialogData(const QString &transaction, QVariant &result);
    bool CloseDialogSession();
    bool ClosePortalSession();
    bool MoveDialogToFront();

    void LoadSettings();
    void ApplyCallerData(const QVariant &document);
    void ShowOfferNumber();
    void ShowOrderNumber();
    void ShowCustomer();
    void FillCustomerFields(TGoFunctionPage &page, int customerId);
    void LoadOrderDetails(const QString &factoryOrderNo, const QString &dealerOrderNo, bool quiet,
                          const QString &offerNumber);
    void SelectGoFunction(int code);
    void SetTabCaptions(int code);
    QVariant GetSelectedFactoryOrderNumbers() const;
    void set_buttons_enabled_state();
    void ShowXmlExchange(const QVariant &result);
    void ApplyTestCase(const QString &testCase);

    // The connection page.
    QLineEdit *eb_dealer_no = nullptr, *filee_go_dll_path = nullptr, *eb_user_id = nullptr,
              *eb_destination_key = nullptr;
    QComboBox *cmb_portal_language = nullptr, *cmb_data_language = nullptr;
    QCheckBox *chk_show_debug_window = nullptr;
    QPushButton *btnConnect = nullptr, *btnDisconnect = nullptr, *btnDllFile = nullptr;
    QLabel *lblStatus = nullptr;
    // The button bar.
    QPushButton *btnStart = nullptr, *btnGetData = nullptr, *btnCloseGo = nullptr, *btnGoFunctions = nullptr,
                *b_close = nullptr;
    QTabWidget *pctrl = nullptr;
    QWidget *tsConnection = nullptr;
    std::array<TGoFunctionPage, PageCount> pages;
    // The debug area.
    QTabWidget *pctrlDebug = nullptr;
    QLineEdit *eb_PortalSessionId = nullptr, *eb_DialogSessionId = nullptr;
    QComboBox *cmb_test_case = nullptr;
    QLabel *lblTestCase = nullptr;
    QRadioButton *rb_dll_production = nullptr, *rb_dll_simulation = nullptr;
    QPushButton *btnMoveToFront = nullptr, *btnSaveRequest = nullptr, *btnSaveResponse = nullptr,
                *btnLoadPrepared = nullptr;
    QCheckBox *chk_log_xml = nullptr, *chk_format_request = nullptr, *chk_format_response = nullptr;
    QPlainTextEdit *memo_request = nullptr, *memo_response = nullptr, *memo_prepared = nullptr;
    QTimer *timerGetDialogData = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    void buildConnectionPage();
    void buildFunctionPages();
    void buildDebugArea();
    QWidget *buildPage(TPage kind);
    void markRequiredFields();
    void connectClick();
    void startClick();
    void getDataClick();
    void rgrp_mb_go_dll_typeClick(bool atOpening);
    void chk_show_debug_windowClick();
    void timerGetDialogDataTimer();
    void customerButtonClick(TGoFunctionPage &page);
    void factoryorderno_search(TGoFunctionPage &page, TPage kind);
    void offer_search(TGoFunctionPage &page, TPage kind);
    void classificationChanged(TGoFunctionPage &page, bool stockPage);
    void newConfigurationClick(TGoFunctionPage &page);
    void chooseGoXmlFile(TGoFunctionPage &page);
    void saveMemo(QPlainTextEdit *memo, const char *suffix);
    void focusSessionButton();
    // A call on the open GO window; closes: the window is gone after it.
    bool dialogWindowCall(const char *function, bool closes);
    bool goCall(const QString &function, const QVariant &request, QVariant &result, const QString &tag);
    bool requireText(QWidget *field, const QString &text, const QString &label);
    bool requireDate(QLineEdit *field);
    bool knownOffer(QLineEdit *field);
    QString labelOf(QWidget *field) const;
    QVariant customerBlock(const TGoFunctionPage &page) const;
    QVariant linkDocument(bool offer) const;
    void afterOrderImport(bool ok, const QString &lastOrderNumber);
    void afterOfferImport(const QVariant &dialogResult);
    QString FactoryOrderNoOfDealerOrder(const QString &dealerOrderNo);
    QString DealerOrderNoOfFactoryOrder(const QString &factoryOrderNo);
    // The start and take-data routines of the function codes.
    void startOfferFunction(int code);
    void startOrderCreate(int code);
    void startOrderChange(int code);
    void startFromOrder();
    void takeData(int code);
    void runRetrieveOrders();
    void runOrderStatuses();
    void runVcsCode();

    int m_openingCode = 0;
    int m_currentCode = 2;
    QString m_dealerOrderNo, m_offerId, m_offerNumber, m_orderId, m_factoryOrderNo, m_negotiationGuid,
        m_factoryOrderNumbers;
    int m_customerId = 0, m_contactId = 0, m_negotiationId = 0;
    bool m_success = false;
    // Codes 7 to 9 started a new configuration without a file.
    bool m_newConfigurationDialog = false;
    QString m_importDir, m_exportDir;
    std::map<QWidget *, QString> m_labels;
};
