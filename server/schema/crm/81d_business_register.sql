-- The business register: where the server asks it (empty: the seeded register below
-- answers), and a few companies of the demo register.
INSERT INTO system_params (param_id, code, params_type, str_value, description)
    VALUES (81001, 'ares_register_url', 'S', NULL, 'Az extern cégregiszter címe (a cégjegyzékszám elé)');
CREATE TABLE ares_register (
    ksh_ico     VARCHAR2(8) PRIMARY KEY,
    name        VARCHAR2(255),
    addres      VARCHAR2(255),
    postal_code VARCHAR2(10),
    city        VARCHAR2(60),
    vatnum      VARCHAR2(20),
    eu_vatnum   VARCHAR2(20)
);
INSERT INTO ares_register VALUES
    ('34567890', 'Tiszai Adóraktár Zártkörűen Működő Rt.', 'Tisza Lajos krt. 50', '6720', 'Szeged', '34567890-2-06', 'HU34567890'),
    ('23456789', 'Dunakanyar Flotta Kft.', 'Dunakanyar krt. 3.', '2000', 'Szentendre', '23456789-2-13', 'HU23456789');
UPDATE customer SET ksh_ico = '34567890' WHERE cus_id = 5 AND ksh_ico IS NULL;
