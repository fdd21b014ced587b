-- Demo invoice footers: the general footer of the invoices, the Debrecen site's own
-- invoice prefix with its bank account, and the repair orders' footer.
INSERT INTO inv_footer (id, description, lang_id, prefix_group_id) VALUES
    (2, 'Köszönjük, hogy minket választott! Kérjük, a számla összegét a fizetési határidőig egyenlítse ki; '
        || 'késedelmes fizetés esetén a Ptk. szerinti késedelmi kamatot számítjuk fel.', 1, 3);
INSERT INTO inv_footer (id, description, lang_id, prefix_id) VALUES
    (3, 'Átutalás a Debreceni telephely számlájára: OTP Bank 11738008-20123456-00000000. '
        || 'Közleményként kérjük feltüntetni a számla sorszámát.', 1, 11);
INSERT INTO inv_footer (id, description, lang_id, prefix_group_id) VALUES
    (4, 'A javítás során kicserélt alkatrészeket 8 napig megőrizzük, utána kérésére átadjuk vagy '
        || 'környezetbarát módon ártalmatlanítjuk. A javításra 6 hónap jótállást vállalunk.', 1, 6);
