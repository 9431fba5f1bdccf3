-- The rows a new database starts with, besides the pick lists (picklists.txt).

-- The super user; it holds every right whatever its Rights text says.
insert into [operator] (LoginId, [Password], Name, Contact, [Note], Rights, XRights)
  values ('sa', '', '系统管理员', '', '', '', '');

-- The one backup settings row: no automatic backup.
insert into [backup] (TypeId, BackDir) values (0, '');

-- Age bands of the statistics: the lower bound belongs to a band, the upper one does not. An
-- employee without a birthday counts as age 0, so no band starts at 0.
insert into agecount (Id, ItemName, Agemin, Agemax, Qty) values (1, '20岁以下', 1, 20, 0);
insert into agecount (Id, ItemName, Agemin, Agemax, Qty) values (2, '20-29岁', 20, 30, 0);
insert into agecount (Id, ItemName, Agemin, Agemax, Qty) values (3, '30-39岁', 30, 40, 0);
insert into agecount (Id, ItemName, Agemin, Agemax, Qty) values (4, '40-49岁', 40, 50, 0);
insert into agecount (Id, ItemName, Agemin, Agemax, Qty) values (5, '50岁及以上', 50, 200, 0);

-- The employee list's tree shows the department branch until the user hides it.
insert into keyvalue (KeyId, Vint, Vstr, Vfloat, Vbool) values (17, 0, '', 0, 1);
