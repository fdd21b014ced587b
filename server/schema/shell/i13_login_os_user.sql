-- A log-in keeps the operating-system user it came from: a printer assigned to that user
-- on the computer applies to what the session prints.
ALTER TABLE usr_logins ADD COLUMN os_user VARCHAR2(64);
