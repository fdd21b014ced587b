-- The document-exchange interface answers here: its texts and background calls.
INSERT INTO installed_interface (name, method) VALUES ('Qexchange', '');
INSERT INTO exchange_text VALUES ('email_validation_subject', 'HU', 'E-mail cím megerősítése');
INSERT INTO exchange_text VALUES ('email_validation_template', 'HU',
    'Kedves Partnerünk!

Kérjük, erősítse meg e-mail címét az alábbi hivatkozásra kattintva: {validation_link}

Üdvözlettel:
Autóház Kft.');
