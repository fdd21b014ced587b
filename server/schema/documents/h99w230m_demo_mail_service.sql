-- The demo's mail goes through the reference server's mail service, which records each
-- mail it is asked to send (sent_mail) and sends none: an e-mailed print, export or
-- message is written there instead of reaching for the site's SMTP server.
INSERT OR IGNORE INTO installed_interface (name, method) VALUES ('smtp', '');
