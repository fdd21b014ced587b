#pragma once
// "Mercedes GO DLL test": every step of a GO exchange by hand for support and the
// manufacturer's certification runs. The server's request XML, the library call and the
// server's reading of the answer each have their button (or run in one click), the XML of
// each step can be loaded and saved, the portal and dialog sessions are opened and closed
// from here, and the test cases fill their sample order and customer data. The library
// calls go through the GO bridge (its path rules, folder switch and unload are the
// bridge's).

#include "controls/zform.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TZFilenameEdit;

class Tfrm_mercedes_go_dll_test : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_mercedes_go_dll_test(QWidget *owner);

    // The library function (0 to 5), its exported name, and the dialog's business
    // transaction (0 to 6) with the id sent for it.
    static QString FunctionName(int item);
    static QString TransactionId(int item);
    int FunctionItem() const;
    void SetFunctionItem(int item);
    int TransactionItem() const;
    void SetTransactionItem(int item);

    bool LoadSettings();
    void rgrp_mb_go_dll_typeClick(bool atOpening);
    void rgrp_mb_go_func_typeClick();
    void bbtn_call_dll_funcClick();
    void bbtn_call_xml_requestClick();
    void bbtn_call_xml_responseClick();
    void chk_format_xml_responseClick();
    void eb_test_case_codeCloseUp();
    void set_buttons_enabled_state();

    QGroupBox *rgrp_mb_go_func_type = nullptr, *rgrp_mb_go_sub_func_type = nullptr, *rgrp_mb_go_dll_type = nullptr;
    QButtonGroup *m_func = nullptr, *m_sub = nullptr, *m_dll = nullptr;
    TZFilenameEdit *filee_go_dll_path = nullptr;
    QLineEdit *eb_godealerno = nullptr, *eb_Language = nullptr, *eb_UserId = nullptr, *eb_PortalSessionId = nullptr,
              *eb_DialogSessionId = nullptr;
    QComboBox *eb_test_case_code = nullptr;
    QLineEdit *eb_baumuster = nullptr, *eb_nationaltype = nullptr, *eb_factoryorderno = nullptr,
              *eb_factoryorderversion = nullptr, *eb_dealerorderno = nullptr, *eb_destinationkey = nullptr,
              *eb_orderstock = nullptr, *datee_orderdate = nullptr, *datee_customerrequestdate_from = nullptr,
              *datee_customerrequestdate_until = nullptr;
    QLineEdit *eb_company = nullptr, *eb_first = nullptr, *eb_last = nullptr, *eb_country = nullptr,
              *eb_city = nullptr, *eb_postalcode = nullptr, *eb_phone = nullptr, *eb_fleetaccountno = nullptr;
    QPlainTextEdit *mem_street = nullptr;
    QPlainTextEdit *mem_xml_in = nullptr, *mem_xml_out = nullptr, *mem_server_response = nullptr,
                   *mem_prepared_xml = nullptr;
    QCheckBox *chk_call_xml_request = nullptr, *chk_call_xml_response = nullptr, *chk_format_xml_response = nullptr;
    QLabel *stt_status = nullptr;
    QPushButton *bbtn_call_dll_func = nullptr, *bbtn_call_xml_request = nullptr, *bbtn_call_xml_response = nullptr,
                *bbtn_load_in_xml_from_file = nullptr, *bbtn_load_out_xml_from_file = nullptr,
                *bbtn_save_in_xml_to_file = nullptr, *bbtn_save_out_xml_to_file = nullptr,
                *bbtn_load_prepared_xml = nullptr, *bbtn_connect = nullptr, *bbtn_disconnect = nullptr;
    // Offer, order, multiple orders, market stock; each with its "Adat betöltés".
    QPushButton *bbtn_create_offer = nullptr, *bbtn_create_order = nullptr, *bbtn_create_multiple_orders = nullptr,
                *bbtn_search_market_stock = nullptr;
    QList<QPushButton *> transactionButtons, getDataButtons;

private:
    void buildWindow();
    QList<QLineEdit *> caseFields() const;
    void eb_test_case_code_clear();
    bool readDates(QVariant &details);
    void transactionClick(int index);
    void getDataClick(int index);
    void loadXml(QPlainTextEdit *memo);
    void saveXml(QPlainTextEdit *memo, const char *kind);
};

namespace qiro::mercedes {
void RegisterMercedesGoDllTest();
}
