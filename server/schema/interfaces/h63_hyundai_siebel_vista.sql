-- The workshop visits the server prepares for the manufacturer's Siebel CRM (one row per
-- repair order, with the customer's contact data and consents; PDP "Y" permits sending)
-- and the Vista order records read from the manufacturer's workbook.
CREATE TABLE hyundai_siebel_crm (
    record_id          INTEGER PRIMARY KEY,
    wkf_id             INTEGER NOT NULL,
    adate              DATE NOT NULL,
    ronumber           VARCHAR2(40),
    pdp                VARCHAR2(1) NOT NULL DEFAULT 'N',
    send_date          DATE,
    send_usr_name      VARCHAR2(100),
    deleted            VARCHAR2(1),
    resultcode         VARCHAR2(20),
    errormessage       VARCHAR2(400),
    logid              VARCHAR2(40),
    firstname          VARCHAR2(60),
    lastname           VARCHAR2(60),
    emailaddress       VARCHAR2(100),
    mobilephone        VARCHAR2(30),
    city               VARCHAR2(60),
    postcode           VARCHAR2(10),
    streetaddress      VARCHAR2(100),
    vin                VARCHAR2(20),
    reginumber         VARCHAR2(20),
    modeldescription   VARCHAR2(100),
    servicetype        VARCHAR2(40),
    dealercode         VARCHAR2(20),
    mileage            INTEGER,
    cplaboramount      NUMBER,
    cppartsamount      NUMBER,
    marketingagreement VARCHAR2(1)
);
CREATE TABLE hyundai_vista_order (
    order_num     VARCHAR2(40) PRIMARY KEY,
    vin           VARCHAR2(20),
    position      VARCHAR2(40),
    order_date    DATE,
    set_date      DATE,
    date_call_off DATE,
    usr_id        INTEGER,
    import_date   DATE NOT NULL
);

-- Visits of the last days (the dates move with the demo's day).
INSERT INTO hyundai_siebel_crm (record_id, wkf_id, adate, ronumber, pdp, firstname, lastname, emailaddress,
                                mobilephone, city, postcode, streetaddress, vin, reginumber, modeldescription,
                                servicetype, dealercode, mileage, cplaboramount, cppartsamount, marketingagreement)
VALUES
    (42001, 42001, date('now'), 'MU-2026-04512', 'Y', 'Péter', 'Szabó', 'szabo.peter@example.hu', '+36301112233',
     'Budapest', '1117', 'Október huszonharmadika u. 8.', 'TMAH351AGSJ250412', 'ABC-123', 'Tucson 1.6 T-GDi',
     'Kötelező szerviz', 'DEMO01', 15230, 42000, 31500, 'Y'),
    (42002, 42002, date('now'), 'MU-2026-04518', 'N', 'Katalin', 'Tóth', 'toth.kati@example.hu', '+36704445566',
     'Érd', '2030', 'Budai út 12.', 'TMAH381AGSJ250458', 'MKL-402', 'i30 1.5 DPi', 'Garanciális javítás',
     'DEMO01', 8410, 0, 0, 'N');
