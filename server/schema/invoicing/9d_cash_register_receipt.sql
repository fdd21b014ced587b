-- The fiscal receipt of a cash document: what the register gave back (receipt number,
-- closing number, unique id, the card part) and what the receipt prints of the document
-- (the invoice or customer account behind it, the corrected voucher, the delegate).
ALTER TABLE cash_doc_cache ADD COLUMN inv_id INTEGER;
ALTER TABLE cash_doc_cache ADD COLUMN customer_account VARCHAR2(30);
ALTER TABLE cash_doc_cache ADD COLUMN orig_document_number VARCHAR2(30);
ALTER TABLE cash_doc_cache ADD COLUMN delegat VARCHAR2(100);
ALTER TABLE cash_doc_cache ADD COLUMN cash_reg_number VARCHAR2(30);
ALTER TABLE cash_doc_cache ADD COLUMN cash_reg_close_number VARCHAR2(30);
ALTER TABLE cash_doc_cache ADD COLUMN cash_machine_uid VARCHAR2(60);
ALTER TABLE cash_doc_cache ADD COLUMN cash_machine_uid_storno VARCHAR2(60);
ALTER TABLE cash_doc_cache ADD COLUMN cash_machine_paycard_value NUMBER(16,2);
ALTER TABLE cash_doc_cache ADD COLUMN cardpay_was_set VARCHAR2(1);
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (9901331, 100, 'cashmachine_save_paycard_value', 'F', NULL, NULL, NULL, 'Kártyás rész kérdezése pénztárgépen'),
    (9901332, 100, 'cashmachine_print_customer_name', 'F', NULL, NULL, NULL, 'Vevő neve a nyugtán'),
    (9901333, 100, 'cashmachine_paytype_on_print', 'F', NULL, NULL, NULL, 'Fizetési mód a nyugtán'),
    (9901334, 100, 'cashmachine_cash_name', 'S', NULL, NULL, 'Hotovosť', 'Készpénz neve a nyugtán'),
    (9901335, 100, 'cashmachine_card_name', 'S', NULL, NULL, 'Karta', 'Kártya neve a nyugtán'),
    (9901336, 100, 'cashmachine_no_print_duplicate', 'F', NULL, NULL, NULL, 'Nyugta másolat nélkül'),
    (9901337, 100, 'cashmachine_in_print_to_printer', 'F', NULL, NULL, NULL, 'Bevételi bizonylat nyomtatóra is'),
    (9901338, 100, 'cashmachine_out_print_to_printer', 'F', NULL, NULL, NULL, 'Kiadási bizonylat nyomtatóra is'),
    (9901339, 100, 'cash_machine_print_out_voucher', 'F', NULL, NULL, NULL, 'Kiadási bizonylat pénztárgépen'),
    (9901340, 100, 'print_0_cash_voucher', 'F', NULL, NULL, NULL, 'Nulla összegű bizonylat pénztárgépen');
-- The eKasa services' answers to a print (one row per service; tests change them) and
-- the calls they received.
CREATE TABLE ekasa_print_reply (
    service            VARCHAR2(20) PRIMARY KEY,
    status             INTEGER,
    error              INTEGER,
    title              VARCHAR2(200),
    code               VARCHAR2(20),
    detail             VARCHAR2(400),
    ekasa_error_code   VARCHAR2(20),
    ekasa_error_message VARCHAR2(400)
);
INSERT INTO ekasa_print_reply (service, status, error) VALUES ('portos', 200, NULL), ('fiskalpro', NULL, 6);
CREATE TABLE ekasa_print_call (
    call_id       INTEGER PRIMARY KEY,
    method        VARCHAR2(60) NOT NULL,
    document_guid VARCHAR2(40),
    card_value    NUMBER(16,2),
    receipt_text  VARCHAR2(4000)
);
