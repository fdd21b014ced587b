-- Every demo site with users keeps its default bank account: the Győr site's account is
-- the K&H one opened for it.
UPDATE site SET default_bank_id = 2, default_bank_name = 'K&H Bank Zrt.'
 WHERE site_id = 2 AND coalesce(default_bank_id, 0) = 0;
