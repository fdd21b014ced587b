-- The service advisor works at Győr and takes the parts of the Budapest stores too: he may
-- switch his session to Budapest ("Telephely váltás").
INSERT INTO usr_site (user_id, site_id) SELECT 3, 1 WHERE NOT EXISTS (SELECT 1 FROM usr_site WHERE user_id = 3 AND site_id = 1);
