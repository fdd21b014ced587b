-- The start-up warning of old suspended vouchers: a user whose setting asks for it is
-- told at log-in how many of his temporary vouchers are older than the system parameter
-- voucher_warning_day (days). The demo user vargae (password secret3) is warned: a
-- voucher he keeps is announced at his next log-in once it is older than that (at once
-- with the parameter at 0). The demo keeps no temporary voucher of its own, as the
-- other areas' tests count the temporary rows.
ALTER TABLE usr_data ADD COLUMN suspended_voucher_warning VARCHAR2(1);

INSERT INTO users (user_id, username, password_hash, displayname, email) VALUES
    (11001, 'vargae', 'pbkdf2-sha256$10000$5e11a9d0c3b24f6e8a7d1c2b3e4f5a60$4e22ae373251887ddc3b8dc62601cf62d03c613883e54e333bb86e118d35bf03',
     'Varga Éva', 'vargae@demo.example');
INSERT INTO usr_data (user_id, guid, default_site_id, language_id, positon, session_timeout, service_max_discount,
                      service_min_margin, suspended_voucher_warning)
VALUES (11001, '6f1f0c2a-0000-4000-8000-000000011001', 1, 1, 'Alkatrész eladó', 3600, 10, 0, 'y');
INSERT INTO usr_site VALUES (11001, 1);
INSERT INTO zsm_user_right VALUES (11001, 'part_inf');
INSERT INTO zsm_user_right VALUES (11001, 'inv_edit');
INSERT INTO zsm_user_right VALUES (11001, 'customer_view');
