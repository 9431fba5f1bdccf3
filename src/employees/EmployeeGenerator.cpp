/*
 * Writes random employee records into the database. When no department exists, it first creates a
 * department tree; then, for each new employee, it adds one row each to employee, empjoin and
 * emptrials, and for some of them a departure row in empjout. Generate does all of this in one
 * transaction: it locks the key ranges, reads the current maximum ids and numbers the new rows
 * after them. Each row is built column by column through TBulkInsert, whose call order has to
 * follow the column list of its insert head. Rows are sent in batches of RowsPerStatement.
 */
#include "EmployeeGenerator.h"

#include "Database.h"

#include <QSqlQuery>
#include <iterator>

namespace {

// EndRow sends the statement once this many rows have gathered. For 1000 employees, the employee
// rows go out as 400, then 400, then the last 200 at the final Flush.
constexpr int RowsPerStatement = 400;

// Code becomes the first six characters of the generated ID number. Native and Place fill the
// Native and BirthPlace columns, and Place also starts the Hukou address.
struct TRegion
{
    const char* Code;
    const char* Native; // province and city, as 籍贯 is written
    const char* Place;  // the full place of birth
};

const TRegion Regions[] = {
    {"110101", "北京", "北京市东城区"},           {"110105", "北京", "北京市朝阳区"},
    {"310104", "上海", "上海市徐汇区"},           {"310115", "上海", "上海市浦东新区"},
    {"320102", "江苏南京", "江苏省南京市玄武区"}, {"320583", "江苏昆山", "江苏省昆山市"},
    {"330106", "浙江杭州", "浙江省杭州市西湖区"}, {"330203", "浙江宁波", "浙江省宁波市海曙区"},
    {"340104", "安徽合肥", "安徽省合肥市蜀山区"}, {"350203", "福建厦门", "福建省厦门市思明区"},
    {"360102", "江西南昌", "江西省南昌市东湖区"}, {"370202", "山东青岛", "山东省青岛市市南区"},
    {"410105", "河南郑州", "河南省郑州市金水区"}, {"420106", "湖北武汉", "湖北省武汉市武昌区"},
    {"430104", "湖南长沙", "湖南省长沙市岳麓区"}, {"440106", "广东广州", "广东省广州市天河区"},
    {"440305", "广东深圳", "广东省深圳市南山区"}, {"450103", "广西南宁", "广西壮族自治区南宁市青秀区"},
    {"500103", "重庆", "重庆市渝中区"},           {"510107", "四川成都", "四川省成都市武侯区"},
    {"530102", "云南昆明", "云南省昆明市五华区"}, {"610113", "陕西西安", "陕西省西安市雁塔区"}};

// Split on spaces into single surnames. PersonName mostly draws from the first fifty, so the
// compound surnames at the end come up only through its wider draw.
const QStringList Surnames =
    QStringLiteral("王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 朱 胡 郭 何 高 林 罗 郑 梁 谢 宋 唐 许 韩 冯 邓 "
                   "曹 彭 曾 肖 田 董 袁 潘 于 蒋 蔡 余 杜 叶 程 苏 魏 吕 丁 任 沈 姚 卢 姜 崔 钟 谭 陆 汪 "
                   "范 金 石 廖 贾 夏 韦 付 方 白 邹 孟 熊 秦 邱 江 尹 薛 闫 段 雷 侯 龙 史 陶 黎 贺 顾 毛 "
                   "郝 龚 邵 万 钱 严 覃 武 戴 莫 孔 向 汤 欧阳 司马 诸葛 上官")
        .split(u' ');
const QString MaleChars =
    QStringLiteral("伟刚勇毅俊峰强军平保东文辉力明永健世广志义兴良海山仁波宁贵福生龙元全国胜学祥"
                   "才发武新利清飞彬富顺信子杰涛昌成康星光天达安岩中茂进林有坚和彪博诚先敬震振壮"
                   "会思群豪心邦承乐绍功松善厚庆磊民友裕河哲江超浩亮政谦亨奇固之轮翰朗伯宏言若鸣"
                   "朋斌梁栋维启克伦翔旭鹏泽晨辰士以建家致树炎德行时泰盛雄琛钧冠策腾楠榕风航弘");
const QString FemaleChars =
    QStringLiteral("秀娟英华慧巧美娜静淑惠珠翠雅芝玉萍红娥玲芬芳燕彩春菊兰凤洁梅琳素云莲真环雪"
                   "荣爱妹霞香月莺媛艳瑞凡佳嘉琼勤珍贞莉桂娣叶璧璐娅琦晶妍茜秋珊莎锦黛青倩婷姣"
                   "婉娴瑾颖露瑶怡婵雁蓓纨仪荷丹蓉眉君琴蕊薇菁梦岚苑婕馨瑗琰韵融园艺咏卿聪澜纯"
                   "毓悦昭冰爽琬茗羽希宁欣飘育滢馥筠柔竹霭凝晓欢霄枫芸菲寒伊亚宜可姬舒影荔枝思丽");

const QStringList Folks = {QStringLiteral("回族"),   QStringLiteral("满族"),   QStringLiteral("壮族"),
                           QStringLiteral("苗族"),   QStringLiteral("土家族"), QStringLiteral("蒙古族"),
                           QStringLiteral("朝鲜族"), QStringLiteral("彝族")};
const QStringList Schools = {
    QStringLiteral("浙江大学"),         QStringLiteral("复旦大学"),        QStringLiteral("南京大学"),
    QStringLiteral("武汉大学"),         QStringLiteral("中山大学"),        QStringLiteral("四川大学"),
    QStringLiteral("华中科技大学"),     QStringLiteral("西安交通大学"),    QStringLiteral("山东大学"),
    QStringLiteral("湖南大学"),         QStringLiteral("郑州大学"),        QStringLiteral("杭州电子科技大学"),
    QStringLiteral("深圳职业技术学院"), QStringLiteral("宁波职业技术学院")};
const QStringList Specialties = {QStringLiteral("机械设计制造及其自动化"),
                                 QStringLiteral("电气工程及其自动化"),
                                 QStringLiteral("计算机科学与技术"),
                                 QStringLiteral("会计学"),
                                 QStringLiteral("市场营销"),
                                 QStringLiteral("人力资源管理"),
                                 QStringLiteral("工商管理"),
                                 QStringLiteral("国际经济与贸易"),
                                 QStringLiteral("化学工程与工艺"),
                                 QStringLiteral("汉语言文学")};
const QStringList Titles = {QStringLiteral("技术员"), QStringLiteral("助理工程师"),
                            QStringLiteral("工程师"), QStringLiteral("高级工程师"),
                            QStringLiteral("会计师"), QStringLiteral("经济师")};
const QStringList ComeFroms = {QStringLiteral("社会招聘"), QStringLiteral("校园招聘"),
                               QStringLiteral("内部推荐"), QStringLiteral("网络招聘"),
                               QStringLiteral("人才市场")};
const QStringList DepartureTypes = {QStringLiteral("辞职"), QStringLiteral("辞退"),
                                    QStringLiteral("合同期满"), QStringLiteral("自动离职"),
                                    QStringLiteral("退休")};
const QStringList DepartureNotes = {QStringLiteral("个人发展原因"), QStringLiteral("家庭原因"),
                                    QStringLiteral("合同到期不再续签"), QStringLiteral("已办妥交接手续")};
const QStringList Streets = {QStringLiteral("人民路"), QStringLiteral("解放路"), QStringLiteral("中山路"),
                             QStringLiteral("建设路"), QStringLiteral("文化路"), QStringLiteral("和平路")};
const QStringList BloodTypes = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("O"),
                                QStringLiteral("AB")};

// Each company gets every branch, and each branch gets its teams, so the department tree has three
// levels.
struct TBranch
{
    QString Name;
    QStringList Teams;
};

const QStringList Companies = {QStringLiteral("青禾集团总部"), QStringLiteral("华东分公司"),
                               QStringLiteral("华南分公司")};
const QList<TBranch> Branches = {
    {QStringLiteral("行政部"), {QStringLiteral("综合办公室"), QStringLiteral("后勤保障组")}},
    {QStringLiteral("人力资源部"), {QStringLiteral("招聘培训组"), QStringLiteral("薪酬绩效组")}},
    {QStringLiteral("财务部"), {QStringLiteral("会计组"), QStringLiteral("出纳组")}},
    {QStringLiteral("生产部"),
     {QStringLiteral("一车间"), QStringLiteral("二车间"), QStringLiteral("三车间")}},
    {QStringLiteral("销售部"), {QStringLiteral("直销组"), QStringLiteral("渠道组")}},
    {QStringLiteral("技术部"), {QStringLiteral("研发组"), QStringLiteral("测试组")}}};

// Pads to two digits, so 3 becomes "03"; department codes are built from these pieces, two
// characters per level.
QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// Collects the value lists of one table and sends them as multi-row inserts.
class TEmployeeGenerator::TBulkInsert
{
public:
    TBulkInsert(TDatabase& db, const QString& head) : FDb(db), FHead(head) {}
    // The defaulted destructor sends nothing, so rows still held after the last EndRow reach the
    // database only through an explicit Flush.
    ~TBulkInsert() = default;
    TBulkInsert(const TBulkInsert&) = delete;
    TBulkInsert& operator=(const TBulkInsert&) = delete;

    TBulkInsert& Text(const QString& value)
    {
        // The value is wrapped in single quotes around the result of TSqlDialect::QuoteText.
        FRow << u'\'' + TSqlDialect::QuoteText(value) + u'\'';
        return *this;
    }
    TBulkInsert& Number(qint64 value)
    {
        FRow << QString::number(value);
        return *this;
    }
    TBulkInsert& Float(double value)
    {
        // Always two decimals, so a wage of 2500 is written as 2500.00.
        FRow << QString::number(value, 'f', 2);
        return *this;
    }
    TBulkInsert& Date(const QDate& value)
    {
        // An invalid QDate, such as the default-constructed one passed for a missing graduation
        // date, is stored as null; valid dates use the database's own literal form.
        FRow << (value.isValid() ? FDb.DateLiteral(value) : QStringLiteral("null"));
        return *this;
    }
    TBulkInsert& Null()
    {
        FRow << QStringLiteral("null");
        return *this;
    }
    // A key of 0 and an empty text are stored as null.
    TBulkInsert& Key(int value) { return value > 0 ? Number(value) : Null(); }
    TBulkInsert& TextOrNull(const QString& value) { return value.isEmpty() ? Null() : Text(value); }
    // Closes the row as "(v1,v2,...)". Nothing checks the value count against the head's column
    // list, so each row must supply exactly as many values as the head names.
    void EndRow()
    {
        FRows << u'(' + FRow.join(u',') + u')';
        FRow.clear();
        if (FRows.size() >= RowsPerStatement)
            Flush();
    }
    // Sends the head, " values " and every gathered row as one statement; with no rows gathered it
    // sends nothing.
    void Flush()
    {
        if (FRows.isEmpty())
            return;
        FDb.Execute(FHead + QStringLiteral(" values ") + FRows.join(u','));
        FRows.clear();
    }

private:
    TDatabase& FDb;
    QString FHead;
    QStringList FRow;
    QStringList FRows;
};

// Today is fixed once per generator, so every date of a run is measured from the same day even if
// the run crosses midnight.
TEmployeeGenerator::TEmployeeGenerator(TDatabase& db, quint32 seed)
    : FDb(db), FRandom(seed), FToday(QDate::currentDate())
{
}

// Multiplies each of the 17 digits by its weight, sums the products and indexes Checks with the
// sum modulo 11; a remainder of 2 gives 'X'. Callers pass 17 digits: IdCardNumber builds them and
// IsValidIdCard checks them first.
QChar TEmployeeGenerator::IdCardCheckDigit(const QString& first17)
{
    static const int Weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static const char Checks[] = "10X98765432";
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += first17[i].digitValue() * Weights[i];
    return QLatin1Char(Checks[sum % 11]);
}

QString TEmployeeGenerator::IdCardNumber(const QString& region, const QDate& birthday, int sequence)
{
    // Six region characters, eight date digits and three sequence digits make 17. The sequence is
    // taken modulo 1000 and zero-padded, so 1234 gives "234" and 7 gives "007".
    const QString first17 = region + birthday.toString(QStringLiteral("yyyyMMdd")) +
                            QStringLiteral("%1").arg(sequence % 1000, 3, 10, QLatin1Char('0'));
    return first17 + IdCardCheckDigit(first17);
}

bool TEmployeeGenerator::IsValidIdCard(const QString& number)
{
    if (number.size() != 18)
        return false;
    for (int i = 0; i < 17; ++i) {
        if (!number[i].isDigit())
            return false;
    }
    // The characters after the six-character region must form a real date, so a number whose date
    // field holds the 31st of February fails.
    if (!QDate::fromString(number.mid(6, 8), QStringLiteral("yyyyMMdd")).isValid())
        return false;
    return number[17] == IdCardCheckDigit(number.left(17));
}

QDate TEmployeeGenerator::DayBetween(const QDate& from, const QDate& to)
{
    // An empty or reversed range yields from itself, so callers can pass bounds that may meet
    // without checking them.
    if (to <= from)
        return from;
    return from.addDays(FRandom.bounded(qint64(0), from.daysTo(to) + 1));
}

QString TEmployeeGenerator::Digits(int count)
{
    QString digits;
    digits.reserve(count);
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + Between(0, 9));
    return digits;
}

QString TEmployeeGenerator::PersonName(bool male)
{
    const QString& chars = male ? MaleChars : FemaleChars;
    // A surname is drawn from the first fifty when Chance(90) holds, otherwise from the whole
    // list. One or two given-name characters are then added from the list for the chosen sex.
    QString name = Surnames[Between(0, Chance(90) ? 49 : int(Surnames.size()) - 1)];
    const int length = Chance(30) ? 1 : 2;
    for (int i = 0; i < length; ++i)
        name += chars[Between(0, int(chars.size()) - 1)];
    return name;
}

int TEmployeeGenerator::EnsureDepartments()
{
    // Departments are created only in an empty table. Returning 0 otherwise makes
    // counts.Departments report just the rows inserted here.
    const int existing = FDb.ScalarValue(QStringLiteral("select count(*) from department")).toInt();
    if (existing > 0)
        return 0;
    TBulkInsert insert(FDb, QStringLiteral("insert into department(Id, Code, Name, Manager, Tel)"));
    // Ids start at 1 because the table is empty. The final id is the row count: 3 companies × (1 +
    // 6 branches + 13 teams) = 60.
    int id = 0;
    auto add = [&](const QString& code, const QString& name) {
        insert.Number(++id)
            .Text(code)
            .Text(name)
            .Text(PersonName(Chance(60)))
            .Text(QStringLiteral("0571-8") + Digits(7));
        insert.EndRow();
    };
    // Codes nest two digits per level: company "00", its branch "0001", that branch's team
    // "000100".
    for (int c = 0; c < Companies.size(); ++c) {
        const QString company = TwoDigits(c);
        add(company, Companies[c]);
        for (int b = 0; b < Branches.size(); ++b) {
            const QString branch = company + TwoDigits(b);
            add(branch, Branches[b].Name);
            for (int t = 0; t < Branches[b].Teams.size(); ++t)
                add(branch + TwoDigits(t), Branches[b].Teams[t]);
        }
    }
    // Needed because 60 rows never reach RowsPerStatement, so EndRow alone would send none of
    // them.
    insert.Flush();
    return id;
}

void TEmployeeGenerator::LoadDepartments()
{
    FDepartments.clear();
    QSqlQuery query = FDb.Query(QStringLiteral("select Id, Code from department order by Code"));
    while (query.next())
        FDepartments.append({query.value(0).toInt(), int(query.value(1).toString().size() / 2)});
}

// Most people work in the teams at the bottom of the tree, some in the departments above them.
int TEmployeeGenerator::PickDepartment()
{
    // With no departments the result is 0, which Key writes as null.
    if (FDepartments.isEmpty())
        return 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const TDept& dept = FDepartments[Between(0, int(FDepartments.size()) - 1)];
        // Level 3 or deeper is taken at once, level 2 only when Chance(30) holds, and whatever is
        // drawn on the eighth attempt is taken, so a company is chosen only there.
        if (dept.Level >= 3 || (dept.Level == 2 && Chance(30)) || attempt == 7)
            return dept.Id;
    }
    return FDepartments.first().Id;
}

QString TEmployeeGenerator::PickDuty()
{
    // The roll runs from 1 to 1000 against cumulative limits: 5 or less gives 总经理, up to 20 gives
    // 副总经理, up to 80 gives 部门经理, up to 200 gives 主管; a roll of 150, for example, gives 主管.
    const int roll = Between(1, 1000);
    if (roll <= 5)
        return QStringLiteral("总经理");
    if (roll <= 20)
        return QStringLiteral("副总经理");
    if (roll <= 80)
        return QStringLiteral("部门经理");
    if (roll <= 200)
        return QStringLiteral("主管");
    return QStringLiteral("职员");
}

TGeneratedCounts TEmployeeGenerator::Generate(int count)
{
    TGeneratedCounts counts;
    FDb.BeginTrans();
    try {
        // Another run or workstation adding at the same time waits instead of taking the same keys.
        for (const char* table : {"department", "employee", "empjout"})
            FDb.LockKeys(QLatin1StringView(table));
        // The maximum ids are read only after the locks are taken, so the numbers computed from
        // them stay unused by others until commit.
        counts.Departments = EnsureDepartments();
        LoadDepartments();
        // On an empty table the null maximum reads as 0, so numbering starts at 1. joutId holds
        // the last used departure id and is incremented before each use.
        const int firstId = FDb.ScalarValue(QStringLiteral("select max(Id) from employee")).toInt() + 1;
        int joutId = FDb.ScalarValue(QStringLiteral("select max(Id) from empjout")).toInt();
        TBulkInsert employees(
            FDb, QStringLiteral(
                     "insert into employee(Id, JoutId, Name, NickName, Sex, IsMry, Folk, Diploma, Degree, "
                     "Party, JobTitle, Native, BirthPlace, IdCode, Birthday, Tel, Hukou, Address, "
                     "Milivice, Stature, Bloodtype, Religion, School, GraduateDate, Specialty)"));
        TBulkInsert joins(FDb,
                          QStringLiteral("insert into empjoin(EmpId, Code, JoinDate, JoinDeptId, JoinDuty, "
                                         "EmployType, ComeFrom, DutyDate, DutyDeptId, DutyName, BankId, "
                                         "YangBaoId, YiBaoId)"));
        TBulkInsert trials(FDb,
                           QStringLiteral("insert into emptrials(EmpId, TryJob, TryDate1, TryDate2, TryWage, "
                                          "TestDate, Testman, TryResult)"));
        TBulkInsert departures(FDb, QStringLiteral("insert into empjout(Id, EmpId, OutDutyDate, OutDeptId, "
                                                   "OutDuty, Disdate, Distype, Disman, Dismarks)"));
        for (int n = 0; n < count; ++n) {
            const int id = firstId + n;
            const bool male = Chance(55);
            const TRegion& region = Regions[Between(0, int(std::size(Regions)) - 1)];
            const QDate birthday = DayBetween(FToday.addYears(-60), FToday.addYears(-19));
            // Age counts whole 365-day spans; 10958 days gives 30.
            const int age = birthday.daysTo(FToday) / 365;
            const QString name = PersonName(male);

            // A roll above 93 gives a master's degree, above 60 a bachelor's, above 35 大专, above
            // 15 中专, and the rest 高中. Only the first two carry a degree.
            const int schooling = Between(1, 100);
            QString diploma = QStringLiteral("高中"), degree = QStringLiteral("无"), school, specialty;
            int graduationAge = 18;
            if (schooling > 93) {
                diploma = QStringLiteral("硕士研究生");
                degree = QStringLiteral("硕士");
                graduationAge = 25;
            } else if (schooling > 60) {
                diploma = QStringLiteral("本科");
                degree = QStringLiteral("学士");
                graduationAge = 22;
            } else if (schooling > 35) {
                diploma = QStringLiteral("大专");
                graduationAge = 21;
            } else if (schooling > 15) {
                diploma = QStringLiteral("中专");
            }
            // Nobody in the data set is still at school.
            if (QDate(birthday.year() + graduationAge, 6, 30).addDays(120) > FToday) {
                diploma = QStringLiteral("高中");
                degree = QStringLiteral("无");
                graduationAge = 18;
            }
            // 高中 and 中专 both keep graduationAge 18, so only the higher levels get a school, a
            // specialty and a graduation date.
            if (graduationAge > 18) {
                school = Pick(Schools);
                specialty = Pick(Specialties);
            }
            const QDate graduated(birthday.year() + graduationAge, 6, 30);
            // Nobody joins before thirty days after graduating or more than 25 years ago; a person
            // who graduated 30 years ago has an earliest join exactly 25 years back.
            const QDate earliestJoin = std::max(graduated.addDays(30), FToday.addYears(-25));
            // One in twenty joined within the last three months and is still on probation.
            const bool recent = Chance(5) && earliestJoin < FToday.addDays(-90);
            const QDate joined = recent
                                     ? DayBetween(FToday.addDays(-85), FToday)
                                     : DayBetween(earliestJoin, std::max(earliestJoin, FToday.addDays(-91)));
            const int dept = PickDepartment();
            const QString duty = PickDuty();

            QString party = QStringLiteral("群众");
            if (Chance(15))
                party = QStringLiteral("中共党员");
            else if (age < 28 && Chance(40))
                party = QStringLiteral("共青团员");

            // Only people past probation leave. joutId is advanced here so that employee.JoutId
            // and the empjout Id written later are the same number.
            const bool leaves = !recent && Chance(10);
            if (leaves)
                ++joutId;
            employees.Number(id);
            employees.Key(leaves ? joutId : 0);
            // NickName is written as an empty text, not as null.
            employees.Text(name).Text(QString()).Text(male ? QStringLiteral("男") : QStringLiteral("女"));
            employees.Text(age < 25 && Chance(80) ? QStringLiteral("未婚") : QStringLiteral("已婚"));
            employees.Text(Chance(92) ? QStringLiteral("汉族") : Pick(Folks))
                .Text(diploma)
                .Text(degree)
                .Text(party);
            employees.Text(diploma == u"高中" || Chance(60) ? QStringLiteral("无") : Pick(Titles));
            employees.Text(QString::fromUtf8(region.Native)).Text(QString::fromUtf8(region.Place));
            // The sequence is even for women and odd for men: Between(0, 499) * 2 gives 0 to 998,
            // and a man adds 1. It always fits three digits.
            employees.Text(IdCardNumber(QString::fromLatin1(region.Code), birthday,
                                        Between(0, 499) * 2 + (male ? 1 : 0)));
            // The phone number is "1", one of 3, 5 or 8, and nine random digits, eleven characters
            // in all.
            employees.Date(birthday).Text(
                QStringLiteral("1") + Pick({QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("8")}) +
                Digits(9));
            // Hukou, then Address, the order the insert head lists them.
            employees.Text(QString::fromUtf8(region.Place) + Pick(Streets) +
                           QString::number(Between(1, 300)) + u'号');
            employees.Text(QStringLiteral("杭州市") + Pick(Streets) + QString::number(Between(1, 500)) +
                           u'号');
            employees.Text(male && Chance(8) ? QStringLiteral("退伍军人") : QStringLiteral("未服兵役"));
            employees.Number(male ? Between(160, 186) : Between(150, 172))
                .Text(Pick(BloodTypes))
                .Text(QStringLiteral("无"));
            // School, graduation date and specialty are null together for anyone without a school.
            employees.TextOrNull(school).Date(school.isEmpty() ? QDate() : graduated).TextOrNull(specialty);
            employees.EndRow();

            const QString employType = Chance(75)
                                           ? QStringLiteral("正式工")
                                           : Pick({QStringLiteral("合同工"), QStringLiteral("临时工"),
                                                   QStringLiteral("劳务派遣"), QStringLiteral("实习生")});
            // The employee code is QH followed by the id padded to six digits, so id 42 gives
            // QH000042.
            joins.Number(id).Text(QStringLiteral("QH%1").arg(id, 6, 10, QLatin1Char('0'))).Date(joined);
            joins.Key(dept)
                .Text(duty)
                .Text(employType)
                .Text(Pick(ComeFroms))
                .Date(joined)
                .Key(dept)
                .Text(duty)
                .Text(QStringLiteral("62220") + Digits(14));
            // Only 正式工 get the two ten-digit insurance numbers; other types store null in both.
            const bool insured = employType == u"正式工";
            joins.TextOrNull(insured ? Digits(10) : QString()).TextOrNull(insured ? Digits(10) : QString());
            joins.EndRow();

            const QDate probationEnd = joined.addMonths(3);
            // The wage is a whole hundred between 2500 and 8000. Probation ends three months after
            // joining.
            trials.Number(id).Text(duty).Date(joined).Date(probationEnd).Float(Between(25, 80) * 100.0);
            if (recent) {
                ++counts.OnProbation;
                // Recent hires have no test date, tester or result yet; they are the ones counted
                // as on probation.
                trials.Null().Null().Null();
            } else {
                trials.Date(probationEnd)
                    .Text(PersonName(Chance(50)))
                    .Text(QStringLiteral("考核合格,同意转正"));
            }
            trials.EndRow();

            if (leaves) {
                ++counts.Departures;
                // A few departures are announced for the coming weeks.
                const QDate left = Chance(5) ? DayBetween(FToday.addDays(1), FToday.addDays(30))
                                             : DayBetween(probationEnd, FToday);
                departures.Number(joutId)
                    .Number(id)
                    .Date(joined)
                    .Key(dept)
                    .Text(duty)
                    .Date(left)
                    .Text(Pick(DepartureTypes))
                    .Text(PersonName(Chance(50)));
                departures.Text(Pick(DepartureNotes));
                departures.EndRow();
            }
            ++counts.Employees;
        }
        // The remaining rows are sent in the same table order in which each row was built:
        // employee first, then empjoin, emptrials and empjout.
        employees.Flush();
        joins.Flush();
        trials.Flush();
        departures.Flush();
        FDb.CommitTrans();
    } catch (...) {
        // Any failure undoes every insert of the run, departments included, and is rethrown to the
        // caller, so counts are returned only after a commit.
        FDb.RollbackTrans();
        throw;
    }
    return counts;
}
