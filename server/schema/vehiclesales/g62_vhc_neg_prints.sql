-- A report print of the negotiation log for the demo: the offer summary handed to the
-- customer, an OpenDocument template filled from the negotiation's print history.

INSERT INTO dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, sablon_type, brand_id, sablon_id,
                 file_name, aktiv, torolt, stand_r, one_rec, user_id, datum)
VALUES (18001, 'tn_ajanlat_osszesito', 1, 1, 2, 4, NULL, '18E0A1B2C3D4E5F60718293A4B5C6D01',
        'targyalasi_naplo_osszesito.ott', 'y', NULL, 'y', 'y', 1, '2026-02-10 09:00:00');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('DOT', 1, 18001, 'Tárgyalási napló összesítő');
