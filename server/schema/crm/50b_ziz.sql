-- Message sending (ZIZ and e-mail): the message types with their templates, the
-- fields a template may use, the customers' requests, and the recorded messages with
-- the records (events) they are about.

CREATE TABLE ziz_type (
    ziz_type_id     INTEGER PRIMARY KEY,
    message_type_id INTEGER NOT NULL,
    template        VARCHAR2(4000),
    format_type     VARCHAR2(10),
    subject         VARCHAR2(255),
    filemask        VARCHAR2(255),
    deleted         VARCHAR2(1)
);
INSERT INTO ziz_type VALUES (1, 1, 'Tisztelt [ 1 ]! Gépjárművének ([ 2 ]) javítása elkészült, fizetendő: [ 3 ]. Ügyintéző: [ 4 ] ([ 5 ]), [ 6 ]', NULL, NULL, NULL, NULL);
INSERT INTO ziz_type VALUES (2, 1, 'Tisztelt [ 1 ]! Megrendelt gépjárműve ([ 12 ]) megérkezett. Értékesítő: [ 9 ] ([ 10 ]), [ 11 ]', NULL, NULL, NULL, NULL);
INSERT INTO ziz_type VALUES (3, 2, 'Tisztelt [ 1 ]! Rendelése megérkezett: [ 15 ] Rendelésszám: [ 16 ] [ 19 ], [ 18 ]', NULL, 'Rendelése megérkezett ([ 16 ])', NULL, NULL);
INSERT INTO ziz_type VALUES (18, 2, 'Mellékelten küldjük [ 20 ] számlánkat. Fizetési határidő: [ 25 ], összeg: [ 28 ] [ 29 ].', NULL, 'Számla [ 20 ]', 'szamla_[ 20 ]', NULL);
INSERT INTO ziz_type VALUES (19, 2, 'ziz_type_19.html', 'HTML', 'Időpont-foglalás: [ 41 ]', NULL, NULL);
INSERT INTO ziz_type VALUES (20, 1, 'Foglalás: [ 41 ], rendszám: [ 42 ]. Kapcsolattartó: [ 44 ] [ 45 ]', NULL, NULL, NULL, NULL);
INSERT INTO ziz_type VALUES (21, 1, 'Régi értesítés', NULL, NULL, NULL, 'y');
INSERT INTO params_name VALUES ('ZIZ_TYPE', 1, 1, NULL, 'Munka elkészült', NULL);
INSERT INTO params_name VALUES ('ZIZ_TYPE', 1, 2, NULL, 'Gépjármű megérkezett', NULL);
INSERT INTO params_name VALUES ('ZIZ_TYPE', 1, 3, NULL, 'Rendelés megérkezett', NULL);
INSERT INTO params_name VALUES ('ZIZ_TYPE', 1, 18, NULL, 'Számla e-mailben', NULL);
INSERT INTO params_name VALUES ('ZIZ_TYPE', 1, 19, NULL, 'Időpont-foglalás visszaigazolása', NULL);
INSERT INTO params_name VALUES ('ZIZ_TYPE', 1, 20, NULL, 'Időpont-foglalás emlékeztető', NULL);
INSERT INTO params_name VALUES ('ZIZ_TYPE', 1, 21, NULL, 'Régi értesítés', NULL);

CREATE TABLE ziz_message_fields (
    message_fields_id INTEGER PRIMARY KEY,
    deleted           VARCHAR2(1)
);
CREATE TABLE ziz_message_fields_lnk (
    ziz_type_id       INTEGER NOT NULL,
    message_fields_id INTEGER NOT NULL,
    PRIMARY KEY (ziz_type_id, message_fields_id)
);
-- Each field's display name (description) and variable name (memo).
INSERT INTO ziz_message_fields (message_fields_id)
VALUES (1), (2), (3), (4), (5), (6), (9), (10), (11), (12), (13), (14), (15), (16), (17), (18), (19), (20), (21),
       (22), (23), (24), (25), (26), (27), (28), (29), (30), (31), (32), (33), (34), (35), (36), (37), (38), (39),
       (40), (41), (42), (43), (44), (45), (46), (47), (48), (49), (50), (51), (52), (53);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('ZIZ_MESSAGE_FIELDS', 1, 1, 'Ügyfél neve', 'UGYFEL'),
    ('ZIZ_MESSAGE_FIELDS', 1, 2, 'Rendszám', 'RENDSZAM'),
    ('ZIZ_MESSAGE_FIELDS', 1, 3, 'Fizetendő összeg', 'OSSZEG'),
    ('ZIZ_MESSAGE_FIELDS', 1, 4, 'Szervizes neve', 'SZERVIZES'),
    ('ZIZ_MESSAGE_FIELDS', 1, 5, 'Szervizes telefonja', 'SZERVIZES_TEL'),
    ('ZIZ_MESSAGE_FIELDS', 1, 6, 'Telephely', 'TELEPHELY'),
    ('ZIZ_MESSAGE_FIELDS', 1, 9, 'Értékesítő neve', 'ERTEKESITO'),
    ('ZIZ_MESSAGE_FIELDS', 1, 10, 'Értékesítő telefonja', 'ERTEKESITO_TEL'),
    ('ZIZ_MESSAGE_FIELDS', 1, 11, 'Telephely', 'TELEPHELY'),
    ('ZIZ_MESSAGE_FIELDS', 1, 12, 'Saját rendelésszám', 'RENDELESSZAM'),
    ('ZIZ_MESSAGE_FIELDS', 1, 13, 'Cikkszámok', 'CIKKSZAMOK'),
    ('ZIZ_MESSAGE_FIELDS', 1, 14, 'Tételértékek', 'TETELERTEKEK'),
    ('ZIZ_MESSAGE_FIELDS', 1, 15, 'Tételek', 'TETELEK'),
    ('ZIZ_MESSAGE_FIELDS', 1, 16, 'Rendelésszámok', 'RENDELESEK'),
    ('ZIZ_MESSAGE_FIELDS', 1, 17, 'Ügyfél rendelésszámai', 'UGYFEL_RENDELESEK'),
    ('ZIZ_MESSAGE_FIELDS', 1, 18, 'Cég telefonja', 'CEG_TEL'),
    ('ZIZ_MESSAGE_FIELDS', 1, 19, 'Cég neve', 'CEG'),
    ('ZIZ_MESSAGE_FIELDS', 1, 20, 'Számlaszám', 'SZAMLASZAM'),
    ('ZIZ_MESSAGE_FIELDS', 1, 21, 'Változó szimbólum', 'VS'),
    ('ZIZ_MESSAGE_FIELDS', 1, 22, 'Bankszámla', 'BANKSZAMLA'),
    ('ZIZ_MESSAGE_FIELDS', 1, 23, 'Bank neve', 'BANK'),
    ('ZIZ_MESSAGE_FIELDS', 1, 24, 'IBAN', 'IBAN'),
    ('ZIZ_MESSAGE_FIELDS', 1, 25, 'Fizetési határidő', 'HATARIDO'),
    ('ZIZ_MESSAGE_FIELDS', 1, 26, 'Nettó', 'NETTO'),
    ('ZIZ_MESSAGE_FIELDS', 1, 27, 'ÁFA', 'AFA'),
    ('ZIZ_MESSAGE_FIELDS', 1, 28, 'Bruttó', 'BRUTTO'),
    ('ZIZ_MESSAGE_FIELDS', 1, 29, 'Pénznem', 'PENZNEM'),
    ('ZIZ_MESSAGE_FIELDS', 1, 30, 'Kapcsolattartó', 'KAPCSOLATTARTO'),
    ('ZIZ_MESSAGE_FIELDS', 1, 31, 'Kapcsolattartó mobil', 'KAPCSOLATTARTO_MOBIL'),
    ('ZIZ_MESSAGE_FIELDS', 1, 32, 'Kapcsolattartó e-mail', 'KAPCSOLATTARTO_EMAIL'),
    ('ZIZ_MESSAGE_FIELDS', 1, 33, 'Munkalap', 'MUNKALAP'),
    ('ZIZ_MESSAGE_FIELDS', 1, 34, 'Km óra', 'KM'),
    ('ZIZ_MESSAGE_FIELDS', 1, 35, 'Rendszám', 'AUTO_RENDSZAM'),
    ('ZIZ_MESSAGE_FIELDS', 1, 36, 'Alvázszám', 'ALVAZSZAM'),
    ('ZIZ_MESSAGE_FIELDS', 1, 37, 'Gépjármű', 'GEPJARMU'),
    ('ZIZ_MESSAGE_FIELDS', 1, 38, 'Számlák', 'SZAMLAK'),
    ('ZIZ_MESSAGE_FIELDS', 1, 39, 'Tartozás összesen', 'TARTOZAS'),
    ('ZIZ_MESSAGE_FIELDS', 1, 40, 'Iktatószám', 'IKTATOSZAM'),
    ('ZIZ_MESSAGE_FIELDS', 1, 41, 'Időpont', 'IDOPONT'),
    ('ZIZ_MESSAGE_FIELDS', 1, 42, 'Ideiglenes rendszám', 'IDEIGLENES_RENDSZAM'),
    ('ZIZ_MESSAGE_FIELDS', 1, 43, 'Ügyfél megjegyzése', 'MEGJEGYZES'),
    ('ZIZ_MESSAGE_FIELDS', 1, 44, 'Kapcsolattartó neve', 'KAPCSOLAT_NEV'),
    ('ZIZ_MESSAGE_FIELDS', 1, 45, 'Kapcsolattartó telefonja', 'KAPCSOLAT_TEL'),
    ('ZIZ_MESSAGE_FIELDS', 1, 46, 'Felhasználó neve', 'FELHASZNALO'),
    ('ZIZ_MESSAGE_FIELDS', 1, 47, 'Felhasználó mobil', 'FELHASZNALO_MOBIL'),
    ('ZIZ_MESSAGE_FIELDS', 1, 48, 'Felhasználó e-mail', 'FELHASZNALO_EMAIL'),
    ('ZIZ_MESSAGE_FIELDS', 1, 49, 'Rendszám', 'JARMU_RENDSZAM'),
    ('ZIZ_MESSAGE_FIELDS', 1, 50, 'Alvázszám', 'JARMU_ALVAZSZAM'),
    ('ZIZ_MESSAGE_FIELDS', 1, 51, 'Márka', 'MARKA'),
    ('ZIZ_MESSAGE_FIELDS', 1, 52, 'Modell', 'MODELL'),
    ('ZIZ_MESSAGE_FIELDS', 1, 53, 'Érvényesség', 'ERVENYESSEG');
INSERT INTO ziz_message_fields_lnk VALUES (1, 1), (1, 2), (1, 3), (1, 4), (1, 5), (1, 6);
INSERT INTO ziz_message_fields_lnk VALUES (2, 1), (2, 9), (2, 10), (2, 11), (2, 12);
INSERT INTO ziz_message_fields_lnk VALUES (3, 1), (3, 13), (3, 14), (3, 15), (3, 16), (3, 17), (3, 18), (3, 19);
INSERT INTO ziz_message_fields_lnk VALUES (18, 20), (18, 21), (18, 22), (18, 25), (18, 28), (18, 29);
INSERT INTO ziz_message_fields_lnk VALUES (19, 41), (19, 42), (19, 44);
INSERT INTO ziz_message_fields_lnk VALUES (20, 41), (20, 42), (20, 44), (20, 45);

-- A customer's request to receive messages of a type.
CREATE TABLE ziz_type_lnk (
    cus_id      INTEGER NOT NULL,
    ziz_type_id INTEGER NOT NULL
);

CREATE TABLE ziz (
    id             INTEGER PRIMARY KEY,
    sender_id      INTEGER,
    recipient_id   INTEGER,
    ziz_type_id    INTEGER,
    ziz_status     INTEGER,
    ziz_recipient  VARCHAR2(400),
    ziz_text       VARCHAR2(4000),
    sender_email   VARCHAR2(200),
    note_int1      INTEGER,
    note_int2      INTEGER,
    note_str1      VARCHAR2(400),
    note_str2      VARCHAR2(400),
    date_new       DATE,
    date_processed DATE,
    date_sent      DATE,
    date_failed    DATE
);
CREATE TABLE ziz_event (
    id          INTEGER PRIMARY KEY,
    event       VARCHAR2(100) NOT NULL,
    ziz_type_id INTEGER NOT NULL
);
CREATE TABLE ziz_event_lnk (
    event_id INTEGER NOT NULL,
    ziz_id   INTEGER NOT NULL
);
INSERT INTO ziz VALUES (1, 2, NULL, 1, 3, '+36301234567', 'Tisztelt Ügyfelünk! Gépjárművének javítása elkészült.', NULL, 0, 0, NULL, NULL,
                        '2026-11-30 10:00:00', '2026-11-30 10:00:05', '2026-11-30 10:00:09', NULL);
INSERT INTO ziz_event VALUES (1, '4711', 1);
INSERT INTO ziz_event VALUES (2, '4712', 1);
INSERT INTO ziz_event_lnk VALUES (1, 1);
INSERT INTO qiro_sequences (name, value) VALUES ('ZIZ_SEQ', 100);

-- The gateway of the demo: none chosen (messages are recorded by the server).
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (5001, 100, 'ziz_service_provider', 'S', NULL, NULL, NULL, 'ZIZ szolgáltató'),
    (5002, 100, 'legacy_send_invoice_by_email', 'F', NULL, NULL, NULL, 'Számla küldése e-mailben (régi mód)');
