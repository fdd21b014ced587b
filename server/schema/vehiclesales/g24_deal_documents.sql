-- The deal card's documents: what was printed for a deal (by its order number), and the
-- office templates of the deal's own steps for the demo's Ford deals. The templates are OpenDocument
-- ones (office application 2); a word-processor template of the other kind (1) is kept
-- beside them and is not offered where that office package is not in use.
CREATE TABLE ncar_print_hist (
    print_hist_id  INTEGER PRIMARY KEY,
    basic_data_id  VARCHAR2(40),
    OwnOrderNumber VARCHAR2(30),
    contractnumber VARCHAR2(30),
    dot_guid       VARCHAR2(40),
    dot_name       VARCHAR2(255),
    dot_code       VARCHAR2(60),
    print_usr_name VARCHAR2(100),
    print_date     DATE
);
CREATE INDEX ncar_print_hist_order ON ncar_print_hist (OwnOrderNumber);

INSERT INTO dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, sablon_type, brand_id, sablon_id,
                 file_name, aktiv, torolt, stand_r, one_rec, user_id, datum)
VALUES (2401, 'ncar_precontract', 1, 1, 2, 1, 1, 'G24A0000000000000000000000002401', 'uj_auto_eloszerzodes.ott',
        'y', NULL, 'y', 'y', 1, '2026-03-02 09:00:00'),
       (2402, 'ncar_contract', 1, 1, 2, 1, 1, 'G24A0000000000000000000000002402', 'uj_auto_vegszerzodes.ott',
        'y', NULL, 'y', 'y', 1, '2026-03-02 09:10:00'),
       (2403, 'ncar_release_certificate', 1, 1, 2, 1, 1, 'G24A0000000000000000000000002403',
        'uj_auto_atadas.ott', 'y', NULL, 'y', 'y', 1, '2026-03-02 09:20:00'),
       (2404, 'ncar_checklist', 1, 2, 2, 1, 1, 'G24A0000000000000000000000002404', 'uj_auto_ellenorzo.ots',
        'y', NULL, NULL, 'y', 1, '2026-03-02 09:30:00'),
       (2405, 'ncar_contract', 1, 1, 1, 1, 1, 'G24A0000000000000000000000002405', 'uj_auto_vegszerzodes.dot',
        'y', NULL, 'y', 'y', 1, '2026-03-02 09:40:00'),
       (2406, 'ncar_bid_br', 1, 1, 2, 1, 1, 'G24A0000000000000000000000002406', 'uj_auto_arajanlat_brutto.ott',
        'y', NULL, 'y', 'y', 1, '2026-03-02 09:50:00'),
       (2407, 'ncar_bid_ne', 1, 1, 2, 1, 1, 'G24A0000000000000000000000002407', 'uj_auto_arajanlat_netto.ott',
        'y', NULL, 'y', 'y', 1, '2026-03-02 10:00:00');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('DOT', 1, 2401, 'Új autó előszerződés'), ('DOT', 1, 2402, 'Új autó végszerződés'),
    ('DOT', 1, 2403, 'Átadás-átvételi jegyzőkönyv'), ('DOT', 1, 2404, 'Átadás előtti ellenőrzőlista'),
    ('DOT', 1, 2405, 'Új autó végszerződés (Word)'), ('DOT', 1, 2406, 'Árajánlat (bruttó)'),
    ('DOT', 1, 2407, 'Árajánlat (nettó)');

-- The contracted demo deal's contract, printed once.
INSERT INTO ncar_print_hist (print_hist_id, basic_data_id, OwnOrderNumber, contractnumber, dot_guid, dot_name,
                             dot_code, print_usr_name, print_date)
VALUES (2401, '16004', 'UJ-2025-0204', 'SZ2025/1', 'G24A0000000000000000000000002402', 'Új autó végszerződés',
        'ncar_contract', 'Rendszergazda', '2025-03-12 10:15:00');
