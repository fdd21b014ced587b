-- Damage a vehicle suffered in transport: what and how much, the route and its carrier,
-- who registered and who repaired it, who bears the cost, the claim note and its payment,
-- and the insurer's part. The retention is what the claim's payment keeps back.

CREATE TABLE transportation_damage (
    id                        INTEGER PRIMARY KEY,
    guid                      VARCHAR2(40),
    deleted                   VARCHAR2(1),
    ncar_basic_data_id        VARCHAR2(40) NOT NULL,
    usr_id                    INTEGER,
    description               VARCHAR2(200) NOT NULL,
    memo                      VARCHAR2(2000),
    damage_price_value        NUMBER(16,2),
    damage_price_curr         INTEGER,
    damage_price_rate         NUMBER(16,6),
    repair_end_indicator      VARCHAR2(1),
    transaction_end_indicator VARCHAR2(1),
    registration_date         DATE,
    register                  INTEGER,
    hidden_for_dealers        VARCHAR2(1),
    transport_date_begin      DATE,
    transport_date_end        DATE,
    transport_from            INTEGER,
    transport_to              INTEGER,
    transport_from_addr       INTEGER,
    transport_to_addr         INTEGER,
    transporter               INTEGER,
    repairer                  INTEGER,
    repair_price_value        NUMBER(16,2),
    repair_price_curr         INTEGER,
    repair_price_rate         NUMBER(16,6),
    repair_invoice_number     VARCHAR2(40),
    payer                     INTEGER,
    repair_reinvoice_number   VARCHAR2(40),
    claim_note_number         VARCHAR2(40),
    claim_note_date           DATE,
    claim_note_price_value    NUMBER(16,2),
    claim_note_price_curr     INTEGER,
    claim_note_price_rate     NUMBER(16,6),
    claim_note_payment_date   DATE,
    claim_note_payment_value  NUMBER(16,2),
    claim_note_payment_curr   INTEGER,
    claim_note_payment_rate   NUMBER(16,6),
    insurer                   INTEGER,
    insurer_overpayment       VARCHAR2(1),
    insurer_memo              VARCHAR2(2000)
);
INSERT INTO qiro_sequences (name, value) VALUES ('TRANSPORTATION_DAMAGE_SEQ', 100000);

INSERT INTO system_params (code, params_type, num_value, description)
SELECT 'transportation_damage_retention', 'N', 0, 'Szállítási kár önrésze a kárigény kifizetésénél'
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = 'transportation_damage_retention');

-- The demo deal's vehicle got a dented door on its way to Siófok.
INSERT INTO transportation_damage (id, guid, ncar_basic_data_id, usr_id, description, memo, damage_price_value,
    damage_price_curr, damage_price_rate, registration_date, register, transport_date_begin, transport_date_end,
    transport_from, transport_to, transport_to_addr, transporter, repairer, repair_price_value, repair_price_curr,
    repair_price_rate, payer, claim_note_number, claim_note_date, claim_note_price_value, claim_note_price_curr,
    claim_note_price_rate)
VALUES (19501, 'TD19501-0000-4000-8000-000000019501', '3', 2, 'Horpadt bal első ajtó',
        'Rakodáskor a szomszéd jármű ajtaja megütötte.', 185000, 1, 1, date('now', '-15 day'), 19501,
        date('now', '-17 day'), date('now', '-16 day'), 9701, 19501, 19501, 9701, 19501, 160000, 1, 1, 9701,
        'CN-2026-0042', date('now', '-12 day'), 185000, 1, 1);

-- The documents printed for a damage and the demo's damage report (templates of type 7).
CREATE TABLE transportation_damage_print_hs (
    print_hist_id            INTEGER PRIMARY KEY,
    transportation_damage_id INTEGER NOT NULL,
    dot_guid                 VARCHAR2(40),
    dot_name                 VARCHAR2(255),
    dot_code                 VARCHAR2(60),
    print_date               DATE,
    print_usr_name           VARCHAR2(100)
);
INSERT INTO dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, sablon_type, brand_id, sablon_id,
                 file_name, aktiv, torolt, stand_r, one_rec, user_id, datum)
VALUES (19501, 'tdam_report', 1, 1, 2, 7, NULL, '19E0A1B2C3D4E5F60718293A4B5C6D07', 'szallitasi_kar.ott', 'y', NULL,
        'y', 'y', 1, '2026-02-10 09:00:00');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('DOT', 1, 19501, 'Szállítási kár jegyzőkönyv');

-- The dealership keeps its transport damages (the deal card's tab and the menu's list).
INSERT INTO system_params (code, params_type, flag, description)
SELECT 'transportation_damage_enabled', 'F', 'y', 'Szállítási károk nyilvántartása'
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = 'transportation_damage_enabled');
UPDATE system_params SET flag = 'y' WHERE code = 'transportation_damage_enabled';
