-- What the invoice header search's batch actions handed on: invoices sent to the dealer
-- system, to the accounting queue (cash documents apart when receipts are booked on
-- their own), to the manufacturer's CEIP interface and to the online-invoice queue.
CREATE TABLE inv_batch_send (
    send_id       INTEGER PRIMARY KEY,
    kind          VARCHAR2(10) NOT NULL,   -- QDL, BOOK, CASH, CEIP, NAVQ
    inv_id        INTEGER,
    cash_doc_guid VARCHAR2(40),
    car_id        INTEGER,
    overwrite     INTEGER,
    usr_id        INTEGER,
    sent_at       DATE
);
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_szla_kontirozhat', 'Számlák kontírozása (román könyvelés)');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (9901311, 100, 'received_inv_approval_enable', 'F', NULL, NULL, NULL, 'Bejövő számlák jóváhagyása'),
    (9901312, 100, 'manual_deposit_with_vat_unpaind', 'F', NULL, NULL, NULL, 'Adós előleg fizetetlen ÁFÁ-s előlegből'),
    (9901313, 100, 'receipt_not_to_account', 'F', NULL, NULL, NULL, 'Pénztárbizonylat külön a könyvelésbe');

-- The invoice header change: the deposit booking title of a VAT deposit; the memo line
-- and the intermediary box.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (9901321, 100, 'inv_booking_code_ELO_AFA', 'N', NULL, 5, NULL, 'ÁFÁ-s előlegszámla jogcíme'),
    (9901322, 100, 'inv_memo_modify', 'F', NULL, NULL, NULL, 'Számla megjegyzés módosítható');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (9901323, 100, 'deleget_visible', 'F', NULL, NULL, NULL, 'Kiközvetítő adatai a számlán');
