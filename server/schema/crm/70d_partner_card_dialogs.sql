-- The partner card's dialogs: a partner's (or contact person's) e-mail addresses with
-- their roles, and its codes in outside systems per brand.
CREATE TABLE cus_email (
    cus_email_id      INTEGER PRIMARY KEY,
    cus_id            INTEGER,
    cus_link_id       INTEGER,
    email             VARCHAR2(200) NOT NULL,
    default_flag      VARCHAR2(1),
    inv_email         VARCHAR2(1),
    email_role        VARCHAR2(40),
    validation_status VARCHAR2(100),
    deleted           VARCHAR2(1)
);
INSERT INTO cus_email (cus_email_id, cus_id, email, default_flag, inv_email, email_role, deleted) VALUES
    (1, 104, 'info@autohazkelet.hu', 'y', 'y', 'SZAMLA', NULL),
    (2, 104, 'Szerviz@AutohazKelet.hu', NULL, NULL, NULL, 'y'),
    (3, 101, 'kovacs.peter@example.hu', 'y', NULL, NULL, NULL);
CREATE TABLE partner_outer (
    id            INTEGER PRIMARY KEY,
    cus_id        INTEGER NOT NULL,
    customer_code VARCHAR2(40) NOT NULL,
    assoc_type    VARCHAR2(40),
    brand_id      INTEGER
);
-- E-mail addresses are checked for their form; the invoice e-mail mark of an address
-- is offered.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description, all_brand,
                           all_site) VALUES
    (7041, 100, 'check_email', 'F', 'y', NULL, NULL, 'E-mail cím formájának ellenőrzése', 'y', 'y'),
    (7042, 100, 'cus_partner_invoice_mail', 'F', 'y', NULL, NULL, 'Partner számla e-mail címe', 'y', 'y');
