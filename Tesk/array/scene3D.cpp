#include "array/scene3D.h"

#include "wizard/wizard_state.h"

#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QMatrix4x4>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Both loops around the axis stop below this sum; u is accumulated in single
// precision, which gives exactly numU columns.
constexpr float kFullTurn = 6.283184f;
constexpr float kDiskTurn = 6.283f;

constexpr GLfloat kBowlRed = 238 / 255.0f;
constexpr GLfloat kBowlGreen = 81 / 255.0f;
constexpr GLfloat kBowlBlue = 74 / 255.0f;

} // namespace

Scene3D::Scene3D(QWidget *parent)
    : QGLWidget(parent), xRot(10), yRot(40), zRot(0), zTra(0), nSca(1), ptrMousePosition(0, 0)
{
}

Scene3D::~Scene3D() = default;

float Scene3D::diskStep(int elementCount)
{
    if (elementCount <= 10)
        return 0.1f;
    if (elementCount <= 512)
        return float(3.1415 / 8);
    return float(3.1415 / 4);
}

void Scene3D::scale_plus()
{
    nSca = GLfloat(nSca * 1.1);
    if (nSca > kMaxScale)
        nSca = kMaxScale;
}

void Scene3D::scale_minus() { nSca = GLfloat(nSca / 1.1); }
void Scene3D::rotate_up() { xRot += 1; }
void Scene3D::rotate_down() { xRot -= 1; }
void Scene3D::rotate_left() { yRot += 1; }
void Scene3D::rotate_right() { yRot -= 1; }
void Scene3D::translate_down() { zTra = GLfloat(zTra - 0.05); }
void Scene3D::translate_up() { zTra = GLfloat(zTra + 0.05); }

void Scene3D::defaultScene()
{
    xRot = -90;
    yRot = 0;
    zRot = 0;
    zTra = 0;
    nSca = 1;
}

void Scene3D::mousePressEvent(QMouseEvent *event) { ptrMousePosition = event->pos(); }

void Scene3D::mouseReleaseEvent(QMouseEvent *) {}

void Scene3D::mouseMoveEvent(QMouseEvent *event)
{
    // Both drag directions turn the model about its own axis; the keys do the rest.
    const GLfloat f = 180 / nSca;
    zRot += f * GLfloat(event->y() - ptrMousePosition.y()) / height();
    zRot += f * GLfloat(event->x() - ptrMousePosition.x()) / width();
    ptrMousePosition = event->pos();
    updateGL();
}

void Scene3D::wheelEvent(QWheelEvent *event)
{
    // The wheel's own direction: vertical wheels report y, horizontal ones x.
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta > 0)
        scale_plus();
    else if (delta < 0)
        scale_minus();
    updateGL();
}

void Scene3D::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space: defaultScene(); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: scale_plus(); break;
    case Qt::Key_Minus: scale_minus(); break;
    case Qt::Key_Up: rotate_down(); break;
    case Qt::Key_Down: rotate_up(); break;
    case Qt::Key_Left: rotate_right(); break;
    case Qt::Key_Right: rotate_left(); break;
    case Qt::Key_Z: translate_down(); break;
    case Qt::Key_X: translate_up(); break;
    case Qt::Key_Escape: close(); break;
    default: break;
    }
    updateGL();
}

void Scene3D::initializeGL()
{
    qglClearColor(Qt::white);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_FLAT);
    glEnable(GL_CULL_FACE);
}

void Scene3D::resizeGL(int nWidth, int nHeight)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The shorter side of the view always spans -1 ... 1.
    const GLfloat ratio = GLfloat(nHeight) / GLfloat(nWidth);
    if (nWidth >= nHeight)
        glOrtho(-1.0 / ratio, 1.0 / ratio, -1.0, 1.0, -10.0, 10.0);
    else
        glOrtho(-1.0, 1.0, -ratio, ratio, -10.0, 10.0);
    glViewport(0, 0, nWidth, nHeight);
}

void Scene3D::paintGL()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glScalef(nSca, nSca, nSca);
    glTranslatef(0.0f, zTra, 0.0f);
    glRotatef(xRot, 1.0f, 0.0f, 0.0f);
    glRotatef(yRot, 0.0f, 1.0f, 0.0f);
    glRotatef(zRot, 0.0f, 0.0f, 1.0f);

    drawAxis();
    drawFigure();
    drawAxisLetters();
}

void Scene3D::drawAxis()
{
    glLineWidth(1.0f);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_LINES);
    glVertex3f(1.0f, 0.0f, 0.0f);
    glVertex3f(-1.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 1.0f, 0.0f);
    glVertex3f(0.0f, -1.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, 2.0f);
    glVertex3f(0.0f, 0.0f, -1.0f);
    glEnd();
}

namespace {

// How far along its axis (from the origin, at most `nominal`) a letter may stand
// so that its whole outline, offset by [lo, hi] in the letter's plane, lies inside
// the view. `mvp` maps scene points to the view's -1 ... 1 box.
// A letter keeps a hair's breadth from the edge.
constexpr float kInside = 0.98f;

float letterReach(const QMatrix4x4 &mvp, const QVector3D &base, const QVector3D &axis, float nominal,
                  const QRectF &outline)
{
    float reach = nominal;
    const QVector3D step = mvp.map(base + axis) - mvp.map(base);
    for (const QPointF &corner : {outline.topLeft(), outline.topRight(), outline.bottomLeft(),
                                  outline.bottomRight()}) {
        const QVector3D at = mvp.map(base + QVector3D(float(corner.x()), float(corner.y()), 0));
        for (int i = 0; i < 2; ++i) {
            const float a = at[i], b = step[i];
            if (b > 0)
                reach = std::min(reach, (kInside - a) / b);
            else if (b < 0)
                reach = std::min(reach, (-kInside - a) / b);
        }
    }
    // An axis that leaves no room keeps its letter where it belongs.
    return reach > 0 ? reach : nominal;
}

QMatrix4x4 currentSceneToView()
{
    GLfloat model[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, model);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    return QMatrix4x4(projection).transposed() * QMatrix4x4(model).transposed();
}

} // namespace

void Scene3D::drawAxisLetters()
{
    struct Letter {
        const char *text;
        QVector3D base; // where the letter stands with its axis coordinate 0
        QVector3D axis;
        float along;    // its place along the axis
    };
    static const Letter letters[] = {
        {"y", {0.02f, 0, 0}, {0, 1, 0}, 0.8f},
        {"x", {0, 0.02f, 0}, {1, 0, 0}, 0.9f},
        {"z", {0.02f, 0.02f, 0}, {0, 0, 1}, 2.0f},
    };

    // A letter whose place lies beyond the view's edge moves in along its axis
    // until the whole letter shows.
    const QMatrix4x4 sceneToView = currentSceneToView();
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    for (const Letter &letter : letters) {
        QPainterPath path;
        path.addText(QPointF(0, 0), QFont(QStringLiteral("Arial"), 6),
                     QCoreApplication::translate("Scene3D", letter.text));
        const QList<QPolygonF> polygons = path.toSubpathPolygons(QTransform::fromScale(0.02, -0.02));
        QRectF outline;
        for (const QPolygonF &polygon : polygons)
            outline = outline.united(polygon.boundingRect());
        const float along = letterReach(sceneToView, letter.base, letter.axis, letter.along, outline);
        const QVector3D at = letter.base + along * letter.axis;
        for (const QPolygonF &polygon : polygons) {
            glBegin(GL_LINE_LOOP);
            for (const QPointF &p : polygon)
                glVertex3f(float(p.x()) + at.x(), float(p.y()) + at.y(), at.z());
            glEnd();
        }
    }
}

bool Scene3D::sceneHasUnit() { return wizard.R > 0; }

void Scene3D::drawFigure()
{
    glLineWidth(2.0f);
    if (!sceneHasUnit())
        return;

    static const float bowlCentre[3] = {0.0f, 0.0f, -1.0f};
    drwShpere(bowlCentre, 1.0f, 50, 30);

    const float dt = diskStep(wizard.Elem.size());
    for (const QList<double> &row : wizard.Elem) {
        glColor4f(42 / 255.0f, 112 / 255.0f, 182 / 255.0f, 1.0f);
        ElementDisk disk;
        if (row.size() < 2 || !elementDisk(row[0], row[1], wizard.R, wizard.r, &disk))
            continue;
        round(disk.normal, disk.rim, disk.centre, dt);
    }
}

bool elementDisk(double xStored, double yStored, float R, double r, ElementDisk *disk)
{
    float x = float(xStored);
    float y = float(yStored);
    // Depth of the bowl below the element's centre, in metres.
    float z = R - std::sqrt(R * R - (x * x + y * y));

    x = x / R;
    y = -y / R; // the table keeps y negated; the scene uses the file's sign
    z = z / R;
    const float a = float(r / R);

    // The bowl's unit normal at the centre, pointing away from the centre of curvature.
    const float s = std::sqrt(1 - (x * x + y * y));
    float N[3] = {x / s, y / s, -1.0f};
    const float len = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
    for (float &c : N)
        c /= len;

    // A rim vector of length a perpendicular to the normal.
    const float q = std::sqrt(N[1] * N[1] + N[2] * N[2]);
    const float V[3] = {0.0f, -a * N[2] / q, a * N[1] / q};

    // Lift the disk by the element's cap height so its rim lies on the bowl, plus a
    // little so that it shows in front of the bowl's surface.
    const float lift = 1 - std::sqrt(1 - a * a) + 0.001f;
    const float C[3] = {x - lift * N[0], y - lift * N[1], z - lift * N[2]};

    // An element at or beyond the bowl's equator, or wider than the curvature radius,
    // has no disk on the bowl: it is left out and the rest of the scene drawn.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(N[i]) || !std::isfinite(V[i]) || !std::isfinite(C[i]))
            return false;

    for (int i = 0; i < 3; ++i) {
        disk->normal[i] = N[i];
        disk->rim[i] = V[i];
        disk->centre[i] = C[i];
    }
    return true;
}

Vertex3f shereVertex(float u, float v, const float *center, float radius)
{
    return {radius * std::cos(u) * std::sin(v) + center[0],
            radius * std::sin(u) * std::sin(v) + center[1],
            -(radius * std::cos(v) + center[2])};
}

void CalcShereVertex(float u, float v, const float *center, float radius)
{
    const Vertex3f p = shereVertex(u, v, center, radius);
    glVertex3f(p[0], p[1], p[2]);
}

void drwShpere(const float *center, float radius, int numU, int numV)
{
    if (numU < 1)
        numU = 1;
    if (numV < 1)
        numV = 1;

    const float a = float(wizard.A / wizard.R);
    const float du = kFullTurn / numU;
    const float vHole = std::asin(float(wizard.rotv / wizard.R)); // polar angle of the hole's edge
    const float dv = (std::asin(a / 2 / radius) - vHole) / numV; // ... up to the rim

    // The side facing away from the centre of curvature, dark at the hole and
    // brighter towards the rim.
    glBegin(GL_QUADS);
    for (int i = 0; i < numV; ++i) {
        const float v = vHole + i * dv;
        const float t = v * radius / a;
        glColor4f(kBowlRed * t, kBowlGreen * t, kBowlBlue * t, 1.0f);
        for (float u = 0; u < kFullTurn; u += du) {
            CalcShereVertex(u, v, center, radius);
            CalcShereVertex(u + du, v, center, radius);
            CalcShereVertex(u + du, v + dv, center, radius);
            CalcShereVertex(u, v + dv, center, radius);
        }
    }
    glEnd();

    // The element side, facing the centre of curvature, in one colour.
    glBegin(GL_QUADS);
    glColor4f(kBowlRed, kBowlGreen, kBowlBlue, 1.0f);
    for (int i = 0; i < numV; ++i) {
        const float v = vHole + i * dv;
        for (float u = 0; u < kFullTurn; u += du) {
            CalcShereVertex(u, v, center, radius);
            CalcShereVertex(u, v + dv, center, radius);
            CalcShereVertex(u + du, v + dv, center, radius);
            CalcShereVertex(u + du, v, center, radius);
        }
    }
    glEnd();
}

std::vector<Vertex3f> roundOutline(const float *n, const float *v1, const float *c, float dt,
                                   bool reversed)
{
    const float radius = std::sqrt(v1[0] * v1[0] + v1[1] * v1[1] + v1[2] * v1[2]);
    const float V1[3] = {v1[0] / radius, v1[1] / radius, v1[2] / radius};
    const float V2[3] = {n[1] * V1[2] - n[2] * V1[1], n[2] * V1[0] - n[0] * V1[2],
                         n[0] * V1[1] - n[1] * V1[0]};
    const float V3[3] = {n[1] * V2[2] - n[2] * V2[1], n[2] * V2[0] - n[0] * V2[2],
                         n[0] * V2[1] - n[1] * V2[0]};

    std::vector<Vertex3f> out;
    auto addVertex = [&](float t) {
        const float ct = std::cos(t), st = std::sin(t);
        out.push_back({c[0] + radius * (V2[0] * ct + V3[0] * st),
                       c[1] + radius * (V2[1] * ct + V3[1] * st),
                       c[2] + radius * (V2[2] * ct + V3[2] * st)});
    };
    if (dt <= 0) // no outline to step along
        return out;
    if (!reversed)
        for (float t = 0; t < kDiskTurn; t += dt)
            addVertex(t);
    else
        for (float t = kDiskTurn; t > 0; t -= dt)
            addVertex(t);
    return out;
}

void round(float *n, float *v1, float *c, float dt)
{
    // Two opposite windings, so the disk shows from both sides under back-face culling.
    for (bool reversed : {false, true}) {
        glBegin(GL_POLYGON);
        for (const Vertex3f &p : roundOutline(n, v1, c, dt, reversed))
            glVertex3f(p[0], p[1], p[2]);
        glEnd();
    }
}
