-- A demo report with a cycle inside a cycle: customer turnover by site, and under every
-- site by the buckets of the period (monthly unless the run asks otherwise).
INSERT INTO k_bm98_fej (k_bm98fej_id, k_bm98fej_cim, zentho_id, orientation, round_type) VALUES
    ('34004', 'Telephelyi havi vevőforgalom (demó)', NULL, 'P', 0);
INSERT INTO k_bm98_fej_ciklus (id, head_id, dim_id) VALUES (34301, '34004', 4), (34302, '34004', 2);

INSERT INTO k_bm98_riport_sor (k_bm98_sor_id, k_bm98fej_id, sor_szam) VALUES
    (34301, '34004', 1), (34302, '34004', 2), (34303, '34004', 3), (34304, '34004', 4);

-- The last row closes both cycles.
INSERT INTO k_bm98_riport_cimke (k_bm98_cimke_id, k_bm98fej_id, k_bm98_sor_id, label_type, box_azonosito,
                                 cimke_szoveg, box_muvelet, box_konstans, box_maxmin, box_abs, last_year, not_chk,
                                 sorrend, excel_id) VALUES
    (34311, '34004', 34301, 'C', NULL, 'Telephelyi havi vevőforgalom', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34312, '34004', 34302, 'S', 'DIM4', 'Telephely', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34313, '34004', 34302, 'N', 'TVEVO', '31', NULL, NULL, NULL, NULL, NULL, NULL, 2, NULL),
    (34314, '34004', 34303, 'B', 'DIM2', 'Időszak', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34315, '34004', 34303, 'N', 'HVEVO', '31', NULL, NULL, NULL, NULL, NULL, NULL, 2, NULL),
    (34316, '34004', 34304, 'E', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34317, '34004', 34304, 'E', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 2, NULL);

INSERT INTO k_bm98_riport_new (k_bm98_id, k_bm98_cimke_id, adat_tipus, adat_id, gyujto_id, muvelet, konstans,
                               boxmuvelet, box_maxmin, box_abs, tetel_filter, dimenzio_status, dim1) VALUES
    (34311, 34313, 'F', NULL, NULL, NULL, 0, '+', NULL, NULL, '  ', 'I', '31'),
    (34312, 34315, 'F', NULL, NULL, NULL, 0, '+', NULL, NULL, '  ', 'I', '31');
