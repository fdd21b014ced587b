-- The demo's sites sell several makes and a session starts without one: the counter, the
-- vehicle menu's new and used vehicles and the parts searches that need a make wait until
-- one is chosen. Choosing it is the right "modify_system_brand", which each demo user's job
-- needs.
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code)
SELECT u.user_id, 'modify_system_brand'
  FROM users u
 WHERE u.username IN ('kissa', 'nagyb', 'vargae');
