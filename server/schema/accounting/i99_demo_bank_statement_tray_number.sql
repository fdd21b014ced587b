-- The demo's OTP statement waiting in the accounting tray was numbered "42" alone, so the
-- tray and the posting window named it by a bare number. It carries the number the bank's
-- statements have, as its later statement on the temporary tray does ("OTP-2025/058").
UPDATE talca_bank_fej SET t_bankfej_bizszama = 'OTP-2025/042'
WHERE t_bankfej_id = '001.B0001' AND t_bankfej_bizszama = '42';
