-- Coupons: a partner's voucher of a net and gross value through its states, numbered by
-- the server from the prefix in coupon_prefix.
CREATE TABLE coupon_status (
    coupon_state_id INTEGER PRIMARY KEY,
    description     VARCHAR2(60) NOT NULL
);
INSERT INTO coupon_status VALUES (1, 'Rögzített'), (2, 'Kiadott'), (3, 'Felhasznált'), (4, 'Érvénytelenített'),
    (5, 'Törölt');
CREATE TABLE coupon (
    coupon_id       INTEGER PRIMARY KEY,
    coupon_state_id INTEGER NOT NULL REFERENCES coupon_status (coupon_state_id),
    serial_number   VARCHAR2(30) NOT NULL UNIQUE,
    cus_id          INTEGER NOT NULL,
    description     VARCHAR2(200) NOT NULL,
    amount_netto    NUMBER(14,2) NOT NULL DEFAULT 0,
    amount_brutto   NUMBER(14,2) NOT NULL DEFAULT 0,
    validity_date   DATE NOT NULL,
    release_date    DATE,
    release_memo    VARCHAR2(2000),
    release_usr_id  INTEGER,
    apply_date      DATE,
    apply_memo      VARCHAR2(2000),
    apply_usr_id    INTEGER
);
INSERT INTO system_params (param_id, code, params_type, flag, str_value, description)
    VALUES (81002, 'coupon_prefix', 'S', NULL, 'KUP', 'Kupon sorszám előtag');
INSERT INTO system_params (param_id, code, params_type, flag, description)
    VALUES (81003, 'coupon_enabled', 'F', 'y', 'Kuponkezelés');
INSERT INTO system_params (param_id, code, params_type, flag, description)
    VALUES (81004, 'coupon_warning_enabled', 'F', 'y', 'Figyelmeztetés a partner kuponjaira');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('coupon_view', 'Kuponok megtekintése'), ('coupon_edit', 'Kuponok szerkesztése'),
    ('coupon_release', 'Kupon kiadása'), ('coupon_apply', 'Kupon felhasználása'),
    ('coupon_depply', 'Kupon érvénytelenítése'), ('coupon_delete', 'Kupon törlése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'coupon_edit'), (1, 'coupon_release'), (1, 'coupon_apply'), (1, 'coupon_depply'), (1, 'coupon_delete'),
    (2, 'coupon_view');
INSERT INTO coupon VALUES
    (1, 2, 'KUP/2025/00001', 2, 'Téli gumicsere kedvezmény', 10000, 12700, '2030-03-31 00:00:00',
     '2025-11-05 00:00:00', 'Flottaszerződés mellé', 1, NULL, NULL, NULL),
    (2, 3, 'KUP/2025/00002', 1, 'Szervizkupon - olajcsere', 5000, 6350, '2025-12-31 00:00:00',
     '2025-09-01 00:00:00', NULL, 1, '2025-10-12 00:00:00', 'Munkalapon beváltva', 1),
    (3, 1, 'KUP/2025/00003', 6, 'Tavaszi átvizsgálás', 8000, 10160, '2027-05-31 00:00:00', NULL, NULL, NULL, NULL,
     NULL, NULL);
