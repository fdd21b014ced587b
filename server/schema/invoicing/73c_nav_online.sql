-- Online-invoice reporting stand-in: the tax authority's taxpayer register as the
-- reference server answers it (the real server asks the authority), the validation
-- states of partners' tax numbers, and what the online-invoice operations were asked
-- (one row per call, with the job rows of background jobs).

CREATE TABLE nav_taxpayer (
    taxpayer_id           VARCHAR2(8) PRIMARY KEY,
    validity              VARCHAR2(5),      -- 'TRUE', 'FALSE'; NULL: the authority answers "False"
    vat_code              VARCHAR2(1),
    county_code           VARCHAR2(2),
    short_name            VARCHAR2(100),
    name                  VARCHAR2(200),
    incorporation         VARCHAR2(40),
    postal_code           VARCHAR2(10),
    city                  VARCHAR2(60),
    street_name           VARCHAR2(100),
    public_place_category VARCHAR2(30),
    house_number          VARCHAR2(20),
    building              VARCHAR2(20),
    staircase             VARCHAR2(20),
    floor_no              VARCHAR2(20),
    door                  VARCHAR2(20)
);
INSERT INTO nav_taxpayer VALUES
    ('23456789', 'TRUE', '2', '13', 'Dunakanyar Flotta Kft.', 'Dunakanyar Flotta Korlátolt Felelősségű Társaság',
     'ORGANIZATION', '2000', 'Szentendre', 'Dunakanyar', 'körút', '3.', NULL, NULL, '2', NULL),
    ('12345678', 'TRUE', '2', '41', 'Demo Autóház Kft.', 'Demo Autóház Korlátolt Felelősségű Társaság', 'ORGANIZATION',
     '1011', 'Budapest', 'Fő', 'utca', '1.', NULL, NULL, NULL, NULL),
    ('34567890', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('45678901', 'FALSE', '1', '05', 'Megszűnt Bt.', 'Megszűnt Betéti Társaság', 'ORGANIZATION', '3525', 'Miskolc',
     'Széchenyi', 'utca', '10.', NULL, NULL, NULL, NULL);

CREATE TABLE nav_validation_status (
    status_id INTEGER PRIMARY KEY,
    code      VARCHAR2(20) NOT NULL,
    name      VARCHAR2(60) NOT NULL
);
INSERT INTO nav_validation_status VALUES (1, 'NOT_CHECKED', 'Nem ellenőrzött'), (2, 'INVALID', 'Érvénytelen'),
    (3, 'VALID', 'Érvényes'), (4, 'APPROVED', 'Jóváhagyott');

CREATE TABLE nav_call_log (
    call_id   INTEGER PRIMARY KEY,
    method    VARCHAR2(60) NOT NULL,
    arguments VARCHAR2(4000),
    user_id   INTEGER,
    called    DATE
);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (7311, 100, 'customer_validation_tax_number_require_user_approval', 'F', NULL, NULL, NULL,
     'Adószám validálás ügyintézői jóváhagyással');
