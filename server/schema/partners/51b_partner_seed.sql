-- Demo partners of the register: private persons, sole traders, companies and a
-- contact, at home and abroad. Ids 1 and 2 are the system's reserved partners and are
-- never listed by the register.
INSERT INTO customer (cus_id, cus_name, surname, forename, cus_firm_flg, country_code_id, cus_postcode,
                      cus_city, cus_address, cus_tel, cus_cessnum, cus_eu_cessnum, ksh_ico, person_number,
                      cus_gender, memo, def_paytype_id, def_currency, inv_lang_id, store_credit, service_credit,
                      auto_credit, stock_service_credit_amount, record_create_date, record_create_user_name,
                      record_create_site_code, inactive, deleted) VALUES
    (101, 'Kovács Péter', 'Kovács', 'Péter', NULL, 1, '1117', 'Budapest', 'Bartók Béla út 44.', '+36 1 555 1101',
     NULL, NULL, NULL, '1-750312-1234', 'M', 'Törzsügyfél, mindig délelőtt hozza az autót.', 1, 1, 1, NULL, NULL,
     NULL, NULL, '2024-02-01 09:12:00', 'admin', '001', NULL, NULL),
    (102, 'Kovácsné Szabó Éva', 'Kovácsné Szabó', 'Éva', NULL, 1, '2000', 'Szentendre', 'Dumtsa Jenő u. 7.',
     '+36 26 555 1102', NULL, NULL, NULL, NULL, 'F', NULL, 1, 1, 1, NULL, NULL, NULL, NULL, '2024-03-11 10:00:00',
     'admin', '001', NULL, NULL),
    (103, 'Nagy Gábor e.v.', 'Nagy', 'Gábor', 'E', 1, '9021', 'Győr', 'Baross Gábor út 21.', '+36 96 555 1103',
     '65432109-1-28', 'HU65432109', NULL, NULL, 'M', NULL, 2, 1, 1, 500000, NULL, NULL, NULL,
     '2024-04-02 14:30:00', 'kissa', '002', NULL, NULL),
    (104, 'Autóház Kelet Kft.', NULL, NULL, 'T', 1, '1106', 'Budapest', 'Kerepesi út 92.', '+36 1 555 1104',
     '12345676-2-42', 'HU12345676', '01-09-123456', NULL, NULL, 'Flottaszerződés 2025-ig.', 4, 1, 1, 2000000,
     1500000, 10000000, NULL, '2023-11-20 08:00:00', 'admin', '001', NULL, NULL),
    (105, 'Tóth és Társa Bt.', NULL, NULL, 'T', 1, '2040', 'Budaörs', 'Szabadság út 130.', '+36 23 555 1105',
     '23456787-2-13', 'HU23456787', '13-06-654321', NULL, NULL, NULL, 2, 1, 1, NULL, NULL, NULL, 0,
     '2024-05-05 11:45:00', 'admin', '001', NULL, NULL),
    (106, 'Szabó Lajos', 'Szabó', 'Lajos', NULL, 1, '9400', 'Sopron', 'Várkerület 15.', '+36 99 555 1106', NULL,
     NULL, NULL, NULL, 'M', NULL, 1, 1, 1, NULL, NULL, NULL, NULL, '2024-06-18 16:20:00', 'kissa', '002', 'y', NULL),
    (107, 'Horváth Zsófia', 'Horváth', 'Zsófia', 'K', 1, '1051', 'Budapest', 'Október 6. u. 3.', NULL, NULL, NULL,
     NULL, NULL, 'F', 'Az Autóház Kelet Kft. flottakezelője.', 1, 1, 1, NULL, NULL, NULL, NULL,
     '2024-07-01 09:00:00', 'admin', '001', NULL, NULL),
    (108, 'Régi Partner Kft.', NULL, NULL, 'T', 1, '1139', 'Budapest', 'Váci út 81.', '+36 1 555 1108',
     '34567898-2-41', NULL, '01-09-999999', NULL, NULL, NULL, 1, 1, 1, NULL, NULL, NULL, NULL,
     '2019-01-10 10:00:00', 'admin', '001', NULL, 'y'),
    (109, 'Novák Auto s.r.o.', NULL, NULL, 'T', 5, '11000', 'Praha', 'Václavské náměstí 12', '+420 222 555 109',
     NULL, 'CZ27074358', '27074358', NULL, NULL, NULL, 2, 1, 1, NULL, NULL, NULL, NULL, '2024-08-08 08:08:00',
     'admin', '001', NULL, NULL),
    (110, 'Kováč Ján', 'Kováč', 'Ján', NULL, 7, '81101', 'Bratislava', 'Obchodná 25', NULL, NULL, NULL, NULL, NULL,
     'M', NULL, 1, 1, 1, NULL, NULL, NULL, NULL, '2024-09-09 12:00:00', 'kissa', '002', NULL, NULL),
    (111, 'Müller Autoteile GmbH', NULL, NULL, 'T', 3, '80331', 'München', 'Sendlinger Straße 8', '+49 89 555 111',
     NULL, 'DE811907980', NULL, NULL, NULL, NULL, 4, 1, 1, NULL, 800000, NULL, NULL, '2024-10-10 10:10:00',
     'admin', '001', NULL, NULL),
    (112, 'Kiss Márta', 'Kiss', 'Márta', NULL, 1, '2600', 'Vác', 'Széchenyi u. 40.', '+36 27 555 1112', NULL, NULL,
     NULL, NULL, 'F', NULL, 1, 1, 1, NULL, NULL, NULL, NULL, '2025-01-15 15:15:00', 'admin', '001', NULL, NULL);

-- The code, global id, county, phones, e-mail and VIP level of the demo partners: their
-- columns come with the vehicles' schema, so the server fills them in at start.
CREATE TABLE demo_partner_contact (
    cus_id     INTEGER PRIMARY KEY,
    cus_guid   VARCHAR2(40),
    cus_code   VARCHAR2(20),
    county_id  INTEGER,
    cus_mobil  VARCHAR2(30),
    cus_fax    VARCHAR2(30),
    main_email VARCHAR2(100),
    vip        VARCHAR2(1)
);
INSERT INTO demo_partner_contact VALUES
    (101, 'B1A0C0DE-0101-4000-8000-000000000101', 'P00101', 1, '+36 30 555 1101;', NULL,
     'kovacs.peter@demo.example', '1'),
    (102, 'B1A0C0DE-0102-4000-8000-000000000102', 'P00102', 3, '+36 20 555 1102;', NULL, 'szabo.eva@demo.example',
     '0'),
    (103, 'B1A0C0DE-0103-4000-8000-000000000103', 'P00103', 2, '+36 70 555 1103;', NULL, 'nagy.gabor@demo.example',
     '0'),
    (104, 'B1A0C0DE-0104-4000-8000-000000000104', 'P00104', 1, NULL, '+36 1 555 1199', 'info@autohazkelet.example',
     '2'),
    (105, 'B1A0C0DE-0105-4000-8000-000000000105', 'P00105', 3, NULL, NULL, 'iroda@tothtarsa.example', '0'),
    (106, 'B1A0C0DE-0106-4000-8000-000000000106', 'P00106', 2, NULL, NULL, NULL, '0'),
    (107, 'B1A0C0DE-0107-4000-8000-000000000107', 'P00107', 1, '+36 30 555 1107;', NULL,
     'horvath.zsofia@demo.example', '0'),
    (108, 'B1A0C0DE-0108-4000-8000-000000000108', 'P00108', 1, NULL, NULL, NULL, '0'),
    (109, 'B1A0C0DE-0109-4000-8000-000000000109', 'P00109', NULL, NULL, NULL, 'novak@novakauto.example', '0'),
    (110, 'B1A0C0DE-0110-4000-8000-000000000110', 'P00110', NULL, '+421 905 555 110;', NULL,
     'jan.kovac@demo.example', '0'),
    (111, 'B1A0C0DE-0111-4000-8000-000000000111', 'P00111', NULL, NULL, NULL, 'office@mueller-autoteile.example',
     '0'),
    (112, 'B1A0C0DE-0112-4000-8000-000000000112', 'P00112', 3, '+36 20 555 1112;', NULL, 'kiss.marta@demo.example',
     '0');

INSERT INTO customer_debit VALUES (103, 480000, 120000, 75);
INSERT INTO customer_debit VALUES (104, 1800000, 0, 0);
INSERT INTO customer_debit VALUES (111, 300000, 50000, 20);
