-- The pictures that picture labels of the user reports show, by name: the image file
-- (PNG, BMP or JPEG) as base64 text.
CREATE TABLE k_picture (
    id      VARCHAR2(60) PRIMARY KEY,
    picture CLOB
);
INSERT INTO k_picture (id, picture) VALUES
    ('QIRO_LOGO', 'iVBORw0KGgoAAAANSUhEUgAAADAAAAAQCAIAAADfzGvmAAAAKElEQVR42mNgcOsZXGjUQaMOor6D/tMRjDpo1EEj00Gj5dCog4a2gwCVAEqFFbR34AAAAABJRU5ErkJggg==');

-- The monthly site report shows the company's logo beside its title.
INSERT INTO k_bm98_riport_cimke (k_bm98_cimke_id, k_bm98fej_id, k_bm98_sor_id, label_type, box_azonosito,
                                 cimke_szoveg, box_muvelet, box_konstans, box_maxmin, box_abs, last_year, not_chk,
                                 sorrend, excel_id, picture_path) VALUES
    (34318, '34004', 34301, 'P', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 2, NULL, 'QIRO_LOGO');
