-- The documents of a rental contract made from office templates (template group 3): a
-- print keeps the contract, its lends, the one lend's states, items and accessories as they
-- stood (fa_create_dot), so that a document made again later shows the data of its print.
-- The site, vehicle, customer, contact and driver of a print are kept as the print
-- history's snapshots under the same id.

CREATE TABLE fa_dot_contract (
    dot_contract_id              INTEGER PRIMARY KEY,
    contract_id                  INTEGER NOT NULL,
    lend_id                      INTEGER,
    contract_number              VARCHAR2(30),
    contractnumber               VARCHAR2(30),
    cus_name                     VARCHAR2(200),
    dot_guid                     VARCHAR2(40),
    dot_name                     VARCHAR2(255),
    dot_code                     VARCHAR2(60),
    print_date                   DATE,
    print_usr_name               VARCHAR2(100),
    contractuser                 VARCHAR2(100),
    currentuser                  VARCHAR2(100),
    contractdate                 DATE,
    contractborrowtype           VARCHAR2(100),
    currentdate                  DATE,
    bidexpirydate                DATE,
    totalcontractedpricene       NUMBER(16,2),
    totalcontractedpricevat      NUMBER(16,2),
    totalcontractedpricebr       NUMBER(16,2),
    totalaftercontractedpricene  NUMBER(16,2),
    totalaftercontractedpricevat NUMBER(16,2),
    totalaftercontractedpricebr  NUMBER(16,2),
    othercostcover               VARCHAR2(200),
    customerapproval             VARCHAR2(100),
    drivermemo                   VARCHAR2(2000),
    contractmemo                 VARCHAR2(2000)
);
CREATE INDEX fa_dot_contract_number ON fa_dot_contract (contract_number);

CREATE TABLE fa_dot_lend (
    dot_contract_id             INTEGER NOT NULL,
    lend_id                     INTEGER NOT NULL,
    lendstartdate               DATE,
    lendenddate                 DATE,
    lendexpecteddate            DATE,
    lendreservationdate         DATE,
    lendreservationuser         VARCHAR2(2000),
    lendpricelist               VARCHAR2(2000),
    lendpriceinterval           VARCHAR2(2000),
    intervalprice               NUMBER(16,4),
    intervalfreekm              NUMBER(16,4),
    intervalupkmprice           NUMBER(16,4),
    intervalpenale              NUMBER(16,4),
    assetgroup                  VARCHAR2(2000),
    assetrealgroup              VARCHAR2(2000),
    assetname                   VARCHAR2(2000),
    assetmemo                   VARCHAR2(2000),
    assetdeposit                NUMBER(16,4),
    assetmaxparticipation       NUMBER(16,4),
    assetmaxparticipationprc    NUMBER(16,4),
    releasefuel                 VARCHAR2(2000),
    releasekmstate              VARCHAR2(2000),
    releaseplace                VARCHAR2(2000),
    releasedate                 DATE,
    releasesite                 VARCHAR2(2000),
    releaseuser                 VARCHAR2(2000),
    releasememo                 VARCHAR2(2000),
    receivefuel                 VARCHAR2(2000),
    receivekmstate              VARCHAR2(2000),
    receiveplace                VARCHAR2(2000),
    receivedate                 DATE,
    receivesite                 VARCHAR2(2000),
    receiveuser                 VARCHAR2(2000),
    receivememo                 VARCHAR2(2000),
    receivefuelpayquantity      NUMBER(16,4),
    receivefuelpayprice         NUMBER(16,4),
    receivekmdifference         NUMBER(16,4),
    allfreekm                   NUMBER(16,4),
    freekmdifference            NUMBER(16,4),
    receiveupkmpayquantity      NUMBER(16,4),
    receiveuptimepayquantity    NUMBER(16,4),
    contractquantify            NUMBER(16,4),
    contracttaxrate             NUMBER(16,4),
    contractdiscprc             NUMBER(16,4),
    contractpricene             NUMBER(16,4),
    contractpricevat            NUMBER(16,4),
    contractpricebr             NUMBER(16,4),
    contractdiscpricene         NUMBER(16,4),
    contractdiscpricevat        NUMBER(16,4),
    contractdiscpricebr         NUMBER(16,4),
    contracteditemspricene      NUMBER(16,4),
    contracteditemspricevat     NUMBER(16,4),
    contracteditemspricebr      NUMBER(16,4),
    aftercontractitemspricene   NUMBER(16,4),
    aftercontractitemspricevat  NUMBER(16,4),
    aftercontractitemspricebr   NUMBER(16,4),
    allitemspricebr             NUMBER(16,4),
    allitemspricene             NUMBER(16,4),
    allitemspricevat            NUMBER(16,4),
    allcontractedpricene        NUMBER(16,4),
    allcontractedpricevat       NUMBER(16,4),
    allcontractedpricebr        NUMBER(16,4),
    allaftercontrpricene        NUMBER(16,4),
    allaftercontrpricevat       NUMBER(16,4),
    allaftercontrpricebr        NUMBER(16,4),
    wkf_number                  VARCHAR2(2000),
    currency_code               VARCHAR2(2000),
    currency_name               VARCHAR2(2000),
    lend_number                 VARCHAR2(2000)
);

CREATE TABLE fa_dot_states (
    dot_contract_id INTEGER NOT NULL,
    lend_id         INTEGER NOT NULL,
    statename       VARCHAR2(200),
    beforelend      VARCHAR2(200),
    afterlend       VARCHAR2(200)
);

CREATE TABLE fa_dot_items (
    dot_contract_id INTEGER NOT NULL,
    lend_id         INTEGER NOT NULL,
    maintancename   VARCHAR2(200),
    description     VARCHAR2(200),
    quantity        NUMBER(14,4),
    unit            VARCHAR2(40),
    discount        NUMBER(7,3),
    price           NUMBER(16,2),
    valuene         NUMBER(16,2),
    valuevat        NUMBER(16,2),
    valuebr         NUMBER(16,2),
    taxrate         NUMBER(5,2)
);

CREATE TABLE fa_dot_acc (
    dot_contract_id INTEGER NOT NULL,
    lend_id         INTEGER NOT NULL,
    acc             VARCHAR2(200)
);

-- The demo's rental contract and its lends' hand-over and return sheets (the server
-- writes their files), for the word processor of both office packages.
INSERT INTO dot VALUES (35601, 'facontr', 1, 1, 2, 3, NULL, '35D0A1B2C3D4E5F60718293A4B5C6D01',
                        'berleti_szerzodes.ott', 'y', NULL, 'y', 'y', 1, '2026-10-05 09:00:00');
INSERT INTO dot VALUES (35602, 'fareleas', 1, 1, 2, 3, NULL, '35D0A1B2C3D4E5F60718293A4B5C6D02',
                        'berleti_kiadas.ott', 'y', NULL, 'y', 'y', 1, '2026-10-05 09:10:00');
INSERT INTO dot VALUES (35603, 'facontr', 1, 1, 1, 3, NULL, '35D0A1B2C3D4E5F60718293A4B5C6D03',
                        'berleti_szerzodes.dot', 'y', NULL, 'y', 'y', 1, '2026-10-05 09:20:00');
INSERT INTO dot VALUES (35604, 'fareciv', 1, 1, 2, 3, NULL, '35D0A1B2C3D4E5F60718293A4B5C6D04',
                        'berleti_visszavetel.ott', 'y', NULL, 'y', 'y', 1, '2026-10-05 09:30:00');
INSERT INTO dot VALUES (35605, 'fareleas', 1, 1, 1, 3, NULL, '35D0A1B2C3D4E5F60718293A4B5C6D05',
                        'berleti_kiadas.dot', 'y', NULL, 'y', 'y', 1, '2026-10-05 09:40:00');
INSERT INTO dot VALUES (35606, 'fareciv', 1, 1, 1, 3, NULL, '35D0A1B2C3D4E5F60718293A4B5C6D06',
                        'berleti_visszavetel.dot', 'y', NULL, 'y', 'y', 1, '2026-10-05 09:50:00');
INSERT INTO params_name VALUES ('DOT', 1, 35601, NULL, 'Bérleti szerződés', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 35602, NULL, 'Kiadási lap (bérlés)', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 35603, NULL, 'Bérleti szerződés', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 35604, NULL, 'Visszavételi lap (bérlés)', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 35605, NULL, 'Kiadási lap (bérlés)', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 35606, NULL, 'Visszavételi lap (bérlés)', NULL);
