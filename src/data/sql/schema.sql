-- The fixed tables of the program's database, layout version 1, for both engines. Written in the
-- program's dialect: bracketed reserved words, and two type words that TSchema maps per engine
-- (blob: bytea on PostgreSQL; serial: an integer key that the engine numbers). float is double
-- precision on both engines. Dates are timestamp; Booleans integer (true is 1, -1 read as true).
-- Change the layout through a numbered upgrade step in Schema.cpp, never by editing this file.

create table dbinfo (
  Name varchar(40) primary key,
  Value varchar(200)
);

-- Settings and company
create table keyvalue (
  KeyId integer primary key,
  Vint integer,
  Vstr text,
  Vfloat float,
  Vbool integer
);

create table Company (
  Id integer primary key,
  CompanyName varchar(100),
  Manager varchar(50),
  Tel varchar(50),
  Fax varchar(50),
  Address varchar(200),
  Zip varchar(20),
  Profile text
);

create table options (
  [Key] integer primary key,
  [Label] varchar(50),
  [List] text
);

create table [operator] (
  LoginId varchar(30) primary key,
  [Password] varchar(200),
  Name varchar(50),
  Contact varchar(100),
  [Note] varchar(250),
  Rights text,
  XRights text
);

create table report (
  Id integer primary key,
  GrpId integer,
  Title varchar(100),
  Fr3File blob
);
create index ix_report_grpid on report (GrpId);

create table link (
  Id serial primary key,
  GroupId integer,
  Title varchar(100),
  lpFile varchar(255),
  lpParameters varchar(255),
  [Note] varchar(250)
);

create table [backup] (
  TypeId integer,
  BackDir varchar(255)
);

create table syscols (
  F02 integer primary key,
  F06 text
);

-- Departments and employees
create table department (
  Id integer primary key,
  Code varchar(50) not null unique,
  Name varchar(30),
  Manager varchar(30),
  Tel varchar(30),
  Fax varchar(30),
  Address varchar(50),
  [Note] varchar(50)
);

create table employee (
  Id integer primary key,
  JoutId integer,
  Name varchar(30),
  NickName varchar(30),
  Sex varchar(4),
  IsMry varchar(4),
  Folk varchar(20),
  Diploma varchar(10),
  Degree varchar(10),
  Party varchar(20),
  JobTitle varchar(20),
  Native varchar(40),
  BirthPlace varchar(50),
  IdCode varchar(50),
  Birthday timestamp,
  Tel varchar(50),
  Hukou varchar(50),
  Address varchar(50),
  Milivice varchar(20),
  Stature integer,
  Bloodtype varchar(10),
  Religion varchar(20),
  School varchar(50),
  GraduateDate timestamp,
  Specialty varchar(50),
  Biography text,
  SocialRelation text,
  Rewards text,
  Techtitles text,
  Training text,
  OtherNote text,
  S1 varchar(50),
  S2 varchar(50),
  S3 varchar(50),
  S4 varchar(50),
  S5 varchar(50),
  S6 varchar(50),
  S7 varchar(50),
  S8 varchar(50),
  S9 varchar(50),
  S10 varchar(50),
  S11 varchar(50),
  S12 varchar(50),
  F1 float,
  F2 float,
  F3 float,
  D1 timestamp,
  D2 timestamp,
  D3 timestamp
);
create index ix_employee_joutid on employee (JoutId);

-- Department columns reference department, so that a referenced department cannot be deleted.
-- Nothing else is declared as a foreign key: the program deletes dependent rows itself.
create table empjoin (
  EmpId integer primary key,
  Code varchar(50),
  JoinDate timestamp,
  JoinDeptId integer references department (Id),
  JoinDuty varchar(50),
  Joinmarks text,
  EmployType varchar(50),
  ComeFrom varchar(50),
  DutyDate timestamp,
  DutyDeptId integer references department (Id),
  DutyName varchar(50),
  BankId varchar(50),
  Gangchi varchar(50),
  GangchiBZ float,
  Jineng varchar(50),
  JinengBZ float,
  YangBaoId varchar(50),
  YiBaoId varchar(50)
);
create index ix_empjoin_joindeptid on empjoin (JoinDeptId);
create index ix_empjoin_dutydeptid on empjoin (DutyDeptId);

create table photo (
  EmpId integer primary key,
  Ext varchar(10),
  Photo blob
);

create table empimages (
  Id integer primary key,
  EmpId integer,
  Subject varchar(30),
  Ext varchar(10),
  Photo blob
);
create index ix_empimages_empid on empimages (EmpId);

create table relationship (
  Id integer primary key,
  EmpId integer,
  Name varchar(30),
  Relation varchar(20),
  Birthday timestamp,
  CompanyDuty varchar(150),
  [Note] text
);
create index ix_relationship_empid on relationship (EmpId);

create table workstory (
  Id integer primary key,
  EmpId integer,
  BeginDate timestamp,
  EndDate timestamp,
  Company varchar(50),
  Duty varchar(50),
  Attester varchar(30),
  [Note] text
);
create index ix_workstory_empid on workstory (EmpId);

create table education (
  Id integer primary key,
  EmpId integer,
  BeginDate timestamp,
  EndDate timestamp,
  School varchar(50),
  Major varchar(50),
  Attester varchar(30),
  [Note] text
);
create index ix_education_empid on education (EmpId);

create table agecount (
  Id integer primary key,
  ItemName varchar(50),
  Agemin integer,
  Agemax integer,
  Qty integer
);

-- Personnel events
create table contracts (
  ContractId integer primary key,
  EmpId integer,
  ContractNo varchar(50),
  ContractName varchar(50),
  ContractType varchar(50),
  Signdate timestamp,
  Validate timestamp,
  Invalidate timestamp,
  Contractmarks text
);
create index ix_contracts_empid on contracts (EmpId);

create table postmove (
  Id integer primary key,
  EmpId integer,
  MoveDate timestamp,
  DeptId1 integer references department (Id),
  DeptId2 integer references department (Id),
  DeptName1 varchar(250),
  DeptName2 varchar(250),
  Duty1 varchar(50),
  Duty2 varchar(50),
  Sanctionman varchar(50),
  MoveReason varchar(250),
  MoveNote text
);
create index ix_postmove_empid on postmove (EmpId);
create index ix_postmove_deptid1 on postmove (DeptId1);
create index ix_postmove_deptid2 on postmove (DeptId2);

create table empjout (
  Id integer primary key,
  EmpId integer,
  OutDutyDate timestamp,
  OutDeptId integer references department (Id),
  OutDuty varchar(50),
  Disdate timestamp,
  Distype varchar(20),
  Disman varchar(20),
  Dismarks text
);
create index ix_empjout_empid on empjout (EmpId);
create index ix_empjout_outdeptid on empjout (OutDeptId);

create table empback (
  JoutId integer primary key,
  Backdate timestamp,
  BackDeptId integer references department (Id),
  BackDuty varchar(50),
  Backman varchar(20),
  Backmarks text
);
create index ix_empback_backdeptid on empback (BackDeptId);

create table emptrials (
  EmpId integer primary key,
  TryJob varchar(50),
  TryDate1 timestamp,
  TryDate2 timestamp,
  TryWage float,
  TryPlan text,
  TestDate timestamp,
  Testman varchar(30),
  TryResult text
);

create table rewards (
  Id integer primary key,
  EmpId integer,
  Title varchar(10),
  Contents text,
  Reasons varchar(150),
  GrantDate timestamp,
  CancelDate timestamp,
  CancelReason varchar(150),
  SanctionDept varchar(50),
  Sanctionman varchar(30),
  Notes varchar(250)
);
create index ix_rewards_empid on rewards (EmpId);

create table vacation (
  Id integer primary key,
  EmpId integer,
  Appdate timestamp,
  Typ varchar(20),
  Bgndate timestamp,
  Endate timestamp,
  Sanctionman varchar(30),
  Remarks text,
  Termdate timestamp
);
create index ix_vacation_empid on vacation (EmpId);

create table tests (
  Id integer primary key,
  EmpId integer,
  TesType varchar(50),
  TesTerm varchar(50),
  Testday timestamp,
  Tesmark float,
  Tesgrade varchar(50),
  TesOpinion text,
  Tesman varchar(50),
  Tesnote varchar(50)
);
create index ix_tests_empid on tests (EmpId);

create table certificates (
  Id integer primary key,
  EmpId integer,
  CertCode varchar(50),
  CertName varchar(50),
  CertOrgan varchar(50),
  ValidateFrom timestamp,
  ValidateTo timestamp,
  Notes text,
  CertImage blob
);
create index ix_certificates_empid on certificates (EmpId);

create table tools (
  Id integer primary key,
  Cata varchar(30),
  Code varchar(30),
  Name varchar(50),
  Partno varchar(50),
  Unitx varchar(20),
  Price float,
  QtyTotal float,
  QtyFree float,
  Notes varchar(250)
);

create table tooluse (
  Id integer primary key,
  Bizdate timestamp,
  ToolId integer,
  EmpId integer,
  DeptId integer references department (Id),
  Qty float,
  Retmust integer,
  QtyReturn float,
  Hintdate timestamp,
  Notes text,
  Billman varchar(30),
  BillTime timestamp
);
create index ix_tooluse_toolid on tooluse (ToolId);
create index ix_tooluse_empid on tooluse (EmpId);
create index ix_tooluse_deptid on tooluse (DeptId);

-- Recruitment and training
create table Zpjobs (
  Id integer primary key,
  JobName varchar(50),
  Requirement text,
  InviteWay varchar(50),
  ForDept varchar(50),
  Amount integer,
  Confirmday timestamp,
  Beginday timestamp,
  Enday timestamp,
  Notes text
);

create table Zpapply (
  EmpId integer primary key,
  JobId integer,
  Faceday timestamp,
  Faceman varchar(50),
  FaceContent text,
  FaceResult text,
  Checkman varchar(50),
  Checkday timestamp,
  CheckWords varchar(50),
  Notes text
);
create index ix_zpapply_jobid on Zpapply (JobId);

create table TrainOrgans (
  OrganId integer primary key,
  Organization varchar(50),
  Organtype varchar(50),
  Tel varchar(50),
  Fax varchar(50),
  Website varchar(50),
  Addr varchar(50),
  Linkman varchar(50),
  LinkmanTel varchar(50),
  LinkmanEmail varchar(50),
  Notes text
);

create table TrainCourses (
  CourseId integer primary key,
  CourseName varchar(50),
  CourseType varchar(50),
  OrganId integer,
  ForDept varchar(50),
  ForObject varchar(50),
  BeginDate timestamp,
  EndDate timestamp,
  CourseHours integer,
  CourseFund float,
  CourseNotes text
);

create table Trains (
  TrnId integer primary key,
  TrnEmpid integer,
  TrnEmpdept varchar(50),
  TrnCourseId integer,
  TrnPoint float,
  TrnGrade varchar(50),
  TrnComment text,
  TrnNotes text,
  TrnLogdate timestamp
);
create index ix_trains_trnempid on Trains (TrnEmpid);
create index ix_trains_trncourseid on Trains (TrnCourseId);

-- Payroll
create table gz_account (
  Id integer primary key,
  AcountName varchar(50),
  AcountNotes text,
  Acountable varchar(50),
  Active integer,
  Architect varchar(50),
  Architime timestamp
);

create table gz_accountfields (
  Id integer primary key,
  AcountId integer,
  FieldType integer,
  FieldLabel varchar(50),
  FieldIndex integer,
  FieldFormula text,
  FieldNote text,
  IsTotal integer,
  Xiaoshu integer
);
create index ix_gz_accountfields_acountid on gz_accountfields (AcountId);

create table gz_accountemp (
  EmpId integer primary key,
  AccountId integer
);
create index ix_gz_accountemp_accountid on gz_accountemp (AccountId);

create table gz_month (
  Id integer primary key,
  YearX integer,
  MonthX integer,
  Title varchar(30),
  DeptId integer references department (Id),
  Billman varchar(30),
  BillTime timestamp,
  Checkman varchar(30),
  CheckTime timestamp,
  Locked integer
);
create index ix_gz_month_deptid on gz_month (DeptId);

create table gz_monthemp (
  Id integer primary key,
  MonthId integer,
  EmpId integer,
  EmpDeptId integer references department (Id),
  EmpDuty varchar(50),
  EmployType varchar(50),
  Joindate timestamp,
  Gangchi varchar(50),
  GangchiBZ float,
  Jineng varchar(50),
  JinengBZ float,
  Jijian float,
  MonthTotal float,
  MonthPayment float
);
create index ix_gz_monthemp_monthid on gz_monthemp (MonthId);
create index ix_gz_monthemp_empid on gz_monthemp (EmpId);
create index ix_gz_monthemp_empdeptid on gz_monthemp (EmpDeptId);

create table gz_operatorights (
  LoginId varchar(30) primary key,
  AllDepts integer
);

create table gz_operatordepts (
  Id integer primary key,
  LoginId varchar(30),
  DeptId integer references department (Id)
);
create index ix_gz_operatordepts_loginid on gz_operatordepts (LoginId);
create index ix_gz_operatordepts_deptid on gz_operatordepts (DeptId);

create table gz_factures (
  Id integer primary key,
  ProductName varchar(50),
  PartNo varchar(50),
  Notes varchar(250)
);

create table gz_fagongxu (
  Id integer primary key,
  FaId integer,
  Code varchar(30),
  Name varchar(30),
  Price float,
  Notes varchar(50)
);
create index ix_gz_fagongxu_faid on gz_fagongxu (FaId);

-- Production orders come from outside the program, which only reads them.
create table gz_touchans (
  ProductId integer,
  OrderCode varchar(30),
  OrderCompany varchar(50)
);
create index ix_gz_touchans_productid on gz_touchans (ProductId);

create table gz_jijians (
  Id integer primary key,
  BizDate timestamp,
  EmpId integer,
  GongxuId integer,
  BizQty integer,
  Price float,
  Notes varchar(50)
);
create index ix_gz_jijians_empid on gz_jijians (EmpId);
create index ix_gz_jijians_bizdate on gz_jijians (BizDate);

create table beneitems (
  Id integer primary key,
  Name varchar(30),
  [Note] varchar(50)
);

create table benepay (
  Id integer primary key,
  Title varchar(50),
  Paydate timestamp,
  ItemId integer,
  DeptId integer references department (Id),
  Billman varchar(30),
  BillTime timestamp,
  Checkman varchar(30),
  CheckTime timestamp,
  [Note] varchar(50)
);
create index ix_benepay_deptid on benepay (DeptId);

create table benepaydl (
  dlId integer primary key,
  MastId integer,
  EmpId integer,
  DeptId integer,
  Fund float,
  dlNote varchar(30)
);
create index ix_benepaydl_mastid on benepaydl (MastId);
create index ix_benepaydl_empid on benepaydl (EmpId);
