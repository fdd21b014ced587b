-- The stand-in importer's warranty claims of the dealers: the code lists of the warranty
-- system (kinds 1 program, 2 condition, 3 ACP, 4 pseudo part, 5 pseudo labour,
-- 6 non-scheduled labour, 7 expense, 8 campaign), the customer concern codes, the dealers
-- with their labour prices and workers, the car types, the repair visits with their
-- repairs (status 0 being written, 1 returned to the dealer, 2 sent to the importer,
-- 3 ready for the warranty system, 4 sent to the manufacturer, 5 closed), the part, labour
-- and expense lines, the dealer and manufacturer payments, the part prices and labour
-- norms the importer confirms, and the date intervals.

CREATE TABLE yrc_gwe_code (
    code_id        INTEGER PRIMARY KEY,
    kind           INTEGER NOT NULL,
    code           VARCHAR2(20) NOT NULL,
    name           VARCHAR2(100),
    description    VARCHAR2(200),
    operation_code VARCHAR2(10)
);
CREATE TABLE yrc_gwe_ccc (
    id          INTEGER PRIMARY KEY,
    ccc_code    VARCHAR2(10) NOT NULL,
    description VARCHAR2(200),
    category    VARCHAR2(40),
    memo        VARCHAR2(100)
);
CREATE TABLE yrc_gwe_dealer (
    id                INTEGER PRIMARY KEY,
    description       VARCHAR2(100) NOT NULL,
    ref_cus_id        INTEGER NOT NULL,
    labour_price      NUMBER(12,2),
    imp_labour_price  NUMBER(12,2),
    maintenance_price NUMBER(12,2)
);
CREATE TABLE yrc_gwe_worker (
    id          INTEGER PRIMARY KEY,
    site_id     INTEGER NOT NULL,
    kind        VARCHAR2(1) NOT NULL,
    description VARCHAR2(100) NOT NULL
);
CREATE TABLE yrc_gwe_cartype (id INTEGER PRIMARY KEY, description VARCHAR2(100) NOT NULL);
CREATE TABLE yrc_gwe_status (id INTEGER PRIMARY KEY, kind VARCHAR2(1) NOT NULL, description VARCHAR2(100));
CREATE TABLE yrc_gwe_visit (
    repair_visit_id       INTEGER PRIMARY KEY,
    site_id               INTEGER,
    brand_id              INTEGER,
    repair_date           DATE,
    open_date             DATE,
    no_distance           INTEGER,
    no_distance_open      INTEGER,
    record_type_ind_head  VARCHAR2(2),
    distance_ind          VARCHAR2(1),
    vin                   VARCHAR2(17),
    cartype_id            INTEGER,
    receptionist_id       INTEGER,
    franchise_vehicle_ind VARCHAR2(1),
    ref_cus_id            INTEGER NOT NULL,
    dealer_wkf_id         INTEGER,
    created               DATE
);
CREATE TABLE yrc_gwe_repair (
    repair_detail_id        INTEGER PRIMARY KEY,
    repair_visit_id         INTEGER NOT NULL REFERENCES yrc_gwe_visit (repair_visit_id),
    repair_order_number     VARCHAR2(10),
    repair_number           INTEGER,
    program_code            VARCHAR2(10),
    customer_detail_code    VARCHAR2(10),
    condition_code          VARCHAR2(10),
    approval_code_1         VARCHAR2(10),
    approval_code_2         VARCHAR2(10),
    customer_participation  VARCHAR2(10),
    dealer_participation    VARCHAR2(10),
    operation_code          VARCHAR2(10),
    campaign_code           VARCHAR2(10),
    ref_ro_invoice_number   VARCHAR2(10),
    service_part_date       DATE,
    service_part_distance   VARCHAR2(10),
    damage_code             VARCHAR2(10),
    record_type_ind         VARCHAR2(2),
    diagnostic_code1_6      VARCHAR2(210),
    diagnostic_code7        VARCHAR2(15),
    diagnostic_code8        VARCHAR2(7),
    malfunction_on_ind      VARCHAR2(1),
    related_damage_ind      VARCHAR2(1),
    manual_review_ind       VARCHAR2(1),
    customer_comments       VARCHAR2(2000),
    dealer_comments         VARCHAR2(2000),
    importer_comments       VARCHAR2(2000),
    importer_comments_chflg VARCHAR2(1),
    labour_dawa             INTEGER DEFAULT 0,
    part_dawa               INTEGER DEFAULT 0,
    misc_dawa               INTEGER DEFAULT 0,
    repair_status_id        INTEGER NOT NULL DEFAULT 0,
    cost_labour             NUMBER(14,2),
    cost_part               NUMBER(14,2),
    cost_other              NUMBER(14,2),
    approved_value          NUMBER(14,2),
    paid_memo               VARCHAR2(2000),
    adjustment_comment      VARCHAR2(2000),
    error_memo              VARCHAR2(2000),
    labour_price            NUMBER(12,2),
    imp_labour_price        NUMBER(12,2),
    created                 DATE
);
CREATE TABLE yrc_gwe_part (
    parts_data_id       INTEGER PRIMARY KEY,
    repair_detail_id    INTEGER NOT NULL REFERENCES yrc_gwe_repair (repair_detail_id),
    part_type_ind       VARCHAR2(1),
    causal_part_ind     VARCHAR2(1),
    bill_invoice_number VARCHAR2(10),
    part_number_base    VARCHAR2(40),
    part_quantity       NUMBER(12,2),
    part_price          NUMBER(14,2),
    part_price_imp      NUMBER(14,2),
    part_description    VARCHAR2(100),
    markup_applied_ind  VARCHAR2(1),
    accepted_quantity   NUMBER(12,2)
);
CREATE TABLE yrc_gwe_labour (
    labour_data_id        INTEGER PRIMARY KEY,
    repair_detail_id      INTEGER NOT NULL REFERENCES yrc_gwe_repair (repair_detail_id),
    bill_invoice_number   VARCHAR2(10),
    labour_type           VARCHAR2(1),
    scheduled_labour_code VARCHAR2(20),
    labour_hours          NUMBER(12,2),
    labour_rate           NUMBER(14,2),
    labour_rate_imp       NUMBER(14,2),
    labour_description    VARCHAR2(100),
    technician_id         INTEGER,
    accepted_quantity     NUMBER(12,2)
);
CREATE TABLE yrc_gwe_misc (
    expense_data_id     INTEGER PRIMARY KEY,
    repair_detail_id    INTEGER NOT NULL REFERENCES yrc_gwe_repair (repair_detail_id),
    bill_invoice_number VARCHAR2(10),
    expense_code        VARCHAR2(10),
    expense_days        NUMBER(8,2),
    expense_hours       NUMBER(8,2),
    expense_amount      NUMBER(14,2),
    expense_description VARCHAR2(100),
    accepted_quantity   NUMBER(12,2)
);
CREATE TABLE yrc_gwe_payment (
    payment_id         INTEGER PRIMARY KEY,
    repair_detail_id   INTEGER NOT NULL REFERENCES yrc_gwe_repair (repair_detail_id),
    payment_date       DATE,
    payment_value      NUMBER(14,2),
    payment_memo       VARCHAR2(400),
    record_create_date DATE
);
CREATE TABLE yrc_gwe_ford_payment (
    id                 INTEGER PRIMARY KEY,
    repair_detail_id   INTEGER NOT NULL,
    file_creation_date DATE,
    total              NUMBER(14,2),
    l                  NUMBER(14,2),
    p                  NUMBER(14,2),
    m                  NUMBER(14,2),
    memo               VARCHAR2(400)
);
CREATE TABLE yrc_gwe_part_price (
    part_number       VARCHAR2(40) PRIMARY KEY,
    artname           VARCHAR2(100),
    dealerprice       NUMBER(14,2),
    purchprice        NUMBER(14,2),
    maintenance_price NUMBER(14,2)
);
CREATE TABLE yrc_gwe_labour_norm (
    labour_code VARCHAR2(20) NOT NULL,
    cartype_id  INTEGER NOT NULL,
    labourname  VARCHAR2(100),
    hours       NUMBER(8,2),
    PRIMARY KEY (labour_code, cartype_id)
);
CREATE TABLE yrc_gwe_interval (
    interval_id   INTEGER PRIMARY KEY,
    interval_name VARCHAR2(100),
    interval_from DATE,
    interval_to   DATE
);

INSERT INTO yrc_gwe_code VALUES
    (41801, 1, 'ESP01', 'Predĺžená záruka', 'Predĺžená záruka 5 rokov', NULL),
    (41802, 1, 'WAR00', 'Základná záruka', 'Základná záruka výrobcu', NULL),
    (41803, 2, '42', 'Netesnosť', 'Netesnosť / únik kvapaliny', NULL),
    (41804, 2, '48', 'Nefunkčné', 'Diel nefunguje', NULL),
    (41805, 3, '90001', 'ACP olej', 'ACP motorový olej', NULL),
    (41806, 4, 'PP01', 'Tesnenie', 'Pseudo diel tesnenie', NULL),
    (41807, 5, 'PL01', 'Diagnostika', 'Pseudo práca diagnostika', NULL),
    (41808, 6, 'NS01', 'Nenormovaná práca', 'Nenormovaná práca dielne', NULL),
    (41809, 7, 'TOW', 'Odťah', 'Odťah vozidla', NULL),
    (41810, 7, 'RENT', 'Náhradné vozidlo', 'Náhradné vozidlo zákazníka', NULL),
    (41811, 8, '24S21', 'Výmena tesnenia', 'Servisná akcia tesnenie', 'A'),
    (41812, 8, '24S21', 'Kontrola tesnenia', 'Servisná akcia kontrola', 'B');
INSERT INTO yrc_gwe_ccc VALUES
    (41821, 'B01', 'Hluk karosérie', 'KAROSÉRIA', 'Hluky'),
    (41822, 'B02', 'Vŕzganie dverí', 'KAROSÉRIA', 'Hluky'),
    (41823, 'B10', 'Zatekanie vody', 'KAROSÉRIA', 'Tesnosť'),
    (41824, 'C01', 'Vibrácie podvozku', 'PODVOZOK', 'Vibrácie'),
    (41825, 'E01', 'Nesvieti svetlo', 'ELEKTRICKÉ SYSTÉMY', 'Osvetlenie'),
    (41826, 'P01', 'Motor neštartuje', 'POHON', 'Motor'),
    (41827, 'A01', 'Administratívna oprava', 'ADMINISTRATÍVA', 'Ostatné');
INSERT INTO yrc_gwe_dealer VALUES
    (11, 'Demo Autóház Kft. (Dunakanyar)', 7301, 40, 36, 32),
    (41002, 'Tisza Autó Kft. (Szeged)', 7302, 38, 34, 30);
INSERT INTO yrc_gwe_worker VALUES
    (41831, 11, 'A', 'Kovács Péter'),
    (41832, 11, 'A', 'Nagy Anna'),
    (41833, 11, 'M', 'Szabó István'),
    (41834, 11, 'M', 'Tóth Gábor'),
    (41835, 41002, 'A', 'Horváth Éva'),
    (41836, 41002, 'M', 'Varga László');
INSERT INTO yrc_gwe_cartype VALUES (41841, 'FOCUS'), (41842, 'KUGA'), (41843, 'TRANSIT');
INSERT INTO yrc_gwe_status VALUES
    (0, 'V', 'Zapisuje sa'), (1, 'V', 'Vrátená dealerovi'), (2, 'V', 'Odoslaná importérovi'),
    (3, 'V', 'Pripravená do GWE'), (4, 'V', 'Odoslaná do Fordu'), (5, 'V', 'Ukončená'),
    (10, 'F', 'Prijatá'), (11, 'F', 'Zamietnutá'), (12, 'F', 'Zaplatená');
INSERT INTO yrc_gwe_part_price VALUES
    ('1738532', 'Tesnenie hlavy valcov', 25.5, 20, 22),
    ('2012345', 'Čerpadlo vody', 120, 100, 110),
    ('9000123', 'Olej motorový 5W30', 9.5, 8, 9),
    ('1217470', 'Chladiaca kvapalina', 6, 5, 5.5);
INSERT INTO yrc_gwe_labour_norm VALUES
    ('123456789', 41841, 'Výmena tesnenia hlavy', 2.5),
    ('123456789', 41842, 'Výmena tesnenia hlavy', 2.8),
    ('221100000', 41841, 'Výmena čerpadla vody', 1.2);
INSERT INTO yrc_gwe_interval VALUES (41851, 'Štvrťrok', '2026-10-01 00:00:00', '2026-12-31 00:00:00');

INSERT INTO yrc_gwe_visit VALUES
    (41861, 11, 1, '2026-12-14 00:00:00', '2026-12-14 00:00:00', 48210, 48200, 'R1', 'K', 'WF0AXXGCDA1B41861',
     41841, 41831, 'N', 7301, NULL, '2026-12-14 00:00:00');
INSERT INTO yrc_gwe_repair (repair_detail_id, repair_visit_id, repair_order_number, repair_number, program_code,
                            customer_detail_code, condition_code, approval_code_1, record_type_ind,
                            malfunction_on_ind, related_damage_ind, manual_review_ind, customer_comments,
                            dealer_comments, importer_comments, importer_comments_chflg, repair_status_id,
                            labour_dawa, part_dawa, misc_dawa, approved_value, labour_price, imp_labour_price, created)
VALUES
    (41871, 41861, '418610', 1, 'WAR00', 'P01', '42', NULL, '01', 'N', 'N', 'N',
     'Motor vytiekol chladiacu kvapalinu.', 'Netesné tesnenie hlavy valcov.', 'Doložte fotografie.', 'y', 0,
     0, 0, 0, 0, 40, 36, '2026-12-14 00:00:00'),
    (41872, 41861, '418610', 2, NULL, NULL, NULL, NULL, '04', 'N', 'N', 'N', NULL, NULL, NULL, NULL, 0,
     0, 0, 0, 0, 40, 36, '2026-12-14 00:00:00');
INSERT INTO yrc_gwe_part VALUES
    (41881, 41871, 'F', 'X', NULL, '1738532', 1, 25.5, 20, 'Tesnenie hlavy valcov', 'Y', NULL),
    (41882, 41871, 'F', NULL, NULL, '1217470', 2, 6, 5, 'Chladiaca kvapalina', 'Y', NULL);
INSERT INTO yrc_gwe_labour VALUES
    (41883, 41871, NULL, 'E', '123456789FO', 2.5, 40, 36, 'Výmena tesnenia hlavy', 41833, NULL);
INSERT INTO yrc_gwe_misc VALUES (41884, 41871, '418610', 'TOW', 0, 0, 60, 'Odťah vozidla', NULL);

-- The items a campaign brings into a repair: part (P), labour (L) or expense (M) codes.
CREATE TABLE yrc_gwe_recall_item (
    recall_item_id INTEGER PRIMARY KEY,
    code_id        INTEGER NOT NULL REFERENCES yrc_gwe_code (code_id),
    type           VARCHAR2(1) NOT NULL,
    code           VARCHAR2(20) NOT NULL,
    quantity       NUMBER(12,2)
);
INSERT INTO yrc_gwe_recall_item VALUES (41885, 41811, 'P', '1738532', 1), (41886, 41811, 'L', '123456789', 1);
